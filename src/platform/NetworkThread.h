#pragma once
// The thread every HTTP client's transfers run on (in its one libcurl multi
// handle, HttpMulti: connecting, reading, decrypting, writing), so that the
// threads of the code that uses the clients spend their time on what they
// receive. Started with the first object asked of it; stopped and joined
// when the application object goes (or at the process's exit without one),
// deleting there whatever it still holds. A later request starts it again
// (test programs make several application objects one after another).

#include <functional>

class QObject;

namespace platform {

class NetworkThread {
public:
    // Has make run on the network thread, soon, to make an object there:
    // everything the object holds is made and used on that thread alone.
    // The object (if any) is deleted there, by deleteLater or when the
    // thread stops.
    static void Make(std::function<QObject*()> make);
    // Stops and joins the thread, if one runs.
    static void Stop();
};

} // namespace platform
