#pragma once
// Keys from the bytes a terminal sends: escape sequences become the PC's extended keys
// (scan code x 256), UTF-8 letters their code page 437 byte, Delete the backspace (8) and
// a line feed the Enter key (13).

namespace platform {

// Decodes one key from bytes[index..count), advancing index past it; 0 for a sequence that
// names no key of the PC keyboard.
int decodeTerminalKey(const unsigned char* bytes, int count, int& index);

// True when the key that starts at bytes[index] runs past count: an Escape with nothing after
// it, an escape sequence without its final byte, a UTF-8 letter without all of its bytes. Its
// rest may come with the next read (a burst is cut wherever the read ends).
bool terminalKeyCutShort(const unsigned char* bytes, int count, int index);

}  // namespace platform
