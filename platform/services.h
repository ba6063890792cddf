#pragma once
// What the windows need from outside themselves. The program passes the real ones; tests
// pass fakes.

namespace pelmora {

class Desktop;
class MessageBoxes;

struct Services {
    MessageBoxes* messages = nullptr;
    Desktop* desktop = nullptr;
};

} // namespace pelmora
