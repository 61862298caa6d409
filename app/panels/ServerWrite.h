#pragma once

// How a write the operator asked for went: done, or where the road to the server broke off.
enum class ServerWrite { Done, ConnectFailed, SlotFailed, StatementFailed };

// The language key of the message-bar error of a write that did not happen; nullptr for Done.
const char* ServerWriteErrorKey(ServerWrite outcome);
// Shows that error in the message bar (for 3000 ms); nothing for Done.
void ShowServerWriteError(ServerWrite outcome);
