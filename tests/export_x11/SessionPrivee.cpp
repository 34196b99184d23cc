// The transfers of this program meet the analysis-program peer on a session bus and a clipboard
// of their own, before the application object is created.
#include "support/KurvanaPeer.h"

namespace {

[[maybe_unused]] const bool SessionPrivee = StartPrivateSession();

} // namespace
