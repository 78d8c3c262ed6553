#pragma once
// The mouse pointer: the hourglass while a screen opens or works, normal
// again when it waits for the user.
namespace platform {

void PointerBusy();
// Drops every hourglass set before, so an early return never leaves one.
void PointerNormal();

}  // namespace platform
