#pragma once
// The launcher's messages, printed at the text cursor as DOS printed them: "\n" goes to the
// start of the next row, the screen scrolls at the bottom, a bell shows nothing. The texts are
// UTF-8 here and code page 437 on the screen.
#include <string_view>

namespace launcher {

void launcherPrint(std::string_view utf8);

}  // namespace launcher
