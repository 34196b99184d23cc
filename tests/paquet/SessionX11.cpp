// The windows of this program run on an X server and a session bus of their own, so that "Aide"
// goes through the desktop's own way of opening a document (xdg-open), before the application
// object is created.
#include "support/KurvanaPeer.h"

namespace {

[[maybe_unused]] const bool SessionX11 = StartPrivateSession();

} // namespace
