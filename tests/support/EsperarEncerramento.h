#pragma once
// The wait of the simulators run by hand: until Ctrl+C, a termination signal or the end of the
// standard input (so a rig can drive one through a pipe).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace zunfo::test {

inline volatile std::sig_atomic_t g_encerrar = 0;

inline void EsperarEncerramento() {
    auto aoSinal = [](int) { g_encerrar = 1; };
    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    std::thread entrada([] {
        while (std::getchar() != EOF) {
        }
        g_encerrar = 1;
    });
    entrada.detach();
    while (!g_encerrar) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace zunfo::test
