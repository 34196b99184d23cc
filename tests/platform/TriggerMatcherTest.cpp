/*
 * Feeds byte chunks to a matcher and checks which trigger handles come back. A match may span
 * several chunks, because the matcher remembers its place in the stream until ResetStream.
 */
#include "platform/TriggerMatcher.h"

#include <gtest/gtest.h>

TEST(TriggerMatcher, FiresWhenTheStreamCompletesTheStringWhateverTheChunks) {
    // Feed returns a handle once for each match, so three ESC in one chunk count as 3. An empty
    // chunk changes nothing.
    const struct {
        QList<QByteArray> chunks;
        int fires;
    } cases[] = {
        {{"\x1b"}, 1},   {{"ab\x1b", "cd"}, 1}, {{"\x1b\x1b\x1b"}, 3},
        {{"x", "y"}, 0}, {{"", "\x1b"}, 1},
    };
    for (const auto& c : cases) {
        TriggerMatcher matcher;
        const quint16 handle = matcher.Add("\x1b", false);
        int fires = 0;
        for (const QByteArray& chunk : c.chunks)
            fires += matcher.Feed(chunk).count(handle);
        EXPECT_EQ(fires, c.fires) << c.chunks.join('|').toHex().toStdString();
    }
}

TEST(TriggerMatcher, LongStringSplitAcrossChunks) {
    TriggerMatcher matcher;
    const quint16 handle = matcher.Add("Ready", true);
    EXPECT_TRUE(matcher.Feed("..RE").isEmpty());
    EXPECT_TRUE(matcher.Feed("a").isEmpty());
    EXPECT_EQ(matcher.Feed("DY.."), QList<quint16>{handle});
    matcher.Feed("rea");
    // Forgets the "rea" already matched, so the "dy" that follows completes nothing.
    matcher.ResetStream();
    EXPECT_TRUE(matcher.Feed("dy").isEmpty());
}

TEST(TriggerMatcher, HandlesCountFromOneAndAreNotGivenOutAgain) {
    TriggerMatcher matcher;
    EXPECT_EQ(matcher.Add("O", true), 1);
    EXPECT_EQ(matcher.Add("N", true), 2);
    matcher.Remove(1);
    EXPECT_FALSE(matcher.Contains(1));
    EXPECT_EQ(matcher.Add("O", true), 3);
    // An empty string gets 0, which is no handle, and uses up no number.
    EXPECT_EQ(matcher.Add("", true), 0);
    EXPECT_TRUE(matcher.Contains(2));
    EXPECT_EQ(matcher.Feed("o"), QList<quint16>{3});
}

TEST(TriggerMatcher, FoldsAsciiLettersOnly) {
    // '@' and '[' are the neighbours of 'A' and 'Z', which catches a range that is one too wide.
    const struct {
        char in;
        char out;
    } cases[] = {{'A', 'a'}, {'Z', 'z'},       {'a', 'a'},      {'@', '@'},
                 {'[', '['}, {'\x1b', '\x1b'}, {'\xC9', '\xC9'}};
    for (const auto& c : cases)
        EXPECT_EQ(FoldCase(c.in), c.out) << int(c.in);
}
