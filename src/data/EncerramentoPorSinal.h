#pragma once

#include <thread>

// Ends the program on SIGTERM, SIGINT and SIGHUP within a couple of seconds, in whatever it is
// doing. Left alone, the Firebird client library takes SIGINT and SIGTERM for itself: it shuts
// every connection down and lets the program run on, so a window stays open whose every action
// fails with "connection shutdown". Here a signal detaches every attachment (open transactions
// roll back, a server sees a clean goodbye) and then ends the process with the signal's own
// status, as if it had not been handled.
//
// Create one at the start of main, before the first database call, and keep it to the end.
class EncerramentoPorSinal {
public:
    EncerramentoPorSinal();
    ~EncerramentoPorSinal();
    EncerramentoPorSinal(const EncerramentoPorSinal &) = delete;
    EncerramentoPorSinal &operator=(const EncerramentoPorSinal &) = delete;

private:
    void aguarda();

    int m_leitura = -1;
    int m_escrita = -1;
    std::thread m_vigia;
};
