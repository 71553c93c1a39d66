#pragma once
// The thread every HTTP client's connection work runs on (reading,
// decrypting, parsing, writing), so that the threads of the code that uses
// the clients spend their time on what they receive. Started with the first
// object handed to it; stopped and joined when the application object goes
// (or at the process's exit without one), deleting there whatever it still
// holds. A later object starts it again (test programs make several
// application objects one after another).

class QObject;

namespace platform {

class NetworkThread {
public:
    // Moves object (no parent, made on the calling thread) to the network
    // thread. It is deleted there: by deleteLater, or when the thread stops.
    static void Adopt(QObject* object);
    // Called by an adopted object's destructor.
    static void Release(QObject* object);
    // Stops and joins the thread, if one runs.
    static void Stop();
};

} // namespace platform
