// The host of a device maker's library: a small process of ours that dlopen()s the library and
// runs its calls one at a time for the program, so a library that hangs or crashes takes only
// this process down. Plain C++ with no Qt, so it can be built for the library's own word size.
//
// Frames on standard input and output: a 32-bit little-endian length, then fields, each a
// 32-bit length and its bytes. Requests:
//   "L" <library>            load the library           -> "OK" | "ER" <dlerror text>
//   "P" <export>             look an export up          -> "OK" | "ER" <dlerror text>
//   "C" <export> <sig> <a..> call it; sig is one letter per argument, "i" a 32-bit integer
//                            (its decimal text), "s" an 8-bit null-terminated string; the
//                            export returns a null-terminated string -> "OK" <answer>
// Standard error carries nothing of the calls (their arguments hold the activation code).
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Campos = std::vector<std::string>;

bool LerTudo(int fd, void* destino, size_t n) {
    auto* p = static_cast<char*>(destino);
    while (n > 0) {
        ssize_t r = ::read(fd, p, n);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

bool EscreverTudo(int fd, const void* origem, size_t n) {
    auto* p = static_cast<const char*>(origem);
    while (n > 0) {
        ssize_t r = ::write(fd, p, n);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

uint32_t LerU32(const char* p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
           static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

void PorU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A request larger than this is not one of ours.
constexpr uint32_t kMaiorPedido = 64u * 1024u * 1024u;

bool LerPedido(Campos& campos) {
    char cab[4];
    if (!LerTudo(0, cab, 4)) return false;
    uint32_t total = LerU32(cab);
    if (total > kMaiorPedido) return false;
    std::string corpo(total, '\0');
    if (total > 0 && !LerTudo(0, corpo.data(), total)) return false;
    campos.clear();
    size_t pos = 0;
    while (pos < corpo.size()) {
        if (corpo.size() - pos < 4) return false;
        uint32_t n = LerU32(corpo.data() + pos);
        pos += 4;
        if (n > corpo.size() - pos) return false;
        campos.emplace_back(corpo, pos, n);
        pos += n;
    }
    return true;
}

bool Responder(const Campos& campos) {
    std::string corpo;
    for (const auto& c : campos) {
        PorU32(corpo, static_cast<uint32_t>(c.size()));
        corpo += c;
    }
    std::string quadro;
    PorU32(quadro, static_cast<uint32_t>(corpo.size()));
    quadro += corpo;
    return EscreverTudo(1, quadro.data(), quadro.size());
}

std::string ErroDl() {
    const char* e = dlerror();
    return e ? e : "";
}

// One argument as the export receives it.
struct Argumento {
    bool inteiro = false;
    int32_t valor = 0;
    const char* texto = nullptr;
};

using R = const char*;
using I = int32_t;
using S = const char*;

// The argument shapes the exports use, each with its own C type.
R Chamar(void* f, const std::string& sig, const std::vector<Argumento>& a, bool& conhecida) {
    conhecida = true;
    auto i = [&](size_t k) { return a[k].valor; };
    auto s = [&](size_t k) { return a[k].texto; };
    if (sig == "i") return reinterpret_cast<R (*)(I)>(f)(i(0));
    if (sig == "is") return reinterpret_cast<R (*)(I, S)>(f)(i(0), s(1));
    if (sig == "iss") return reinterpret_cast<R (*)(I, S, S)>(f)(i(0), s(1), s(2));
    if (sig == "isss") return reinterpret_cast<R (*)(I, S, S, S)>(f)(i(0), s(1), s(2), s(3));
    if (sig == "isi") return reinterpret_cast<R (*)(I, S, I)>(f)(i(0), s(1), i(2));
    if (sig == "iissi") return reinterpret_cast<R (*)(I, I, S, S, I)>(f)(i(0), i(1), s(2), s(3), i(4));
    if (sig == "isiss") return reinterpret_cast<R (*)(I, S, I, S, S)>(f)(i(0), s(1), i(2), s(3), s(4));
    conhecida = false;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zunfo_host_biblioteca %s\n", ZUNFO_VERSAO);
        return 0;
    }
    void* biblioteca = nullptr;
    std::map<std::string, void*> exports;
    Campos pedido;
    while (LerPedido(pedido)) {
        if (pedido.empty()) return 2;
        const std::string& cmd = pedido[0];
        if (cmd == "L" && pedido.size() == 2) {
            if (biblioteca) {
                Responder({"ER", "biblioteca já carregada"});
                continue;
            }
            dlerror();
            biblioteca = dlopen(pedido[1].c_str(), RTLD_NOW | RTLD_LOCAL);
            if (biblioteca)
                Responder({"OK"});
            else
                Responder({"ER", ErroDl()});
        } else if (cmd == "P" && pedido.size() == 2) {
            if (!biblioteca) {
                Responder({"ER", "nenhuma biblioteca carregada"});
                continue;
            }
            dlerror();
            void* f = dlsym(biblioteca, pedido[1].c_str());
            if (f) {
                exports[pedido[1]] = f;
                Responder({"OK"});
            } else {
                Responder({"ER", ErroDl()});
            }
        } else if (cmd == "C" && pedido.size() >= 3) {
            auto it = exports.find(pedido[1]);
            const std::string& sig = pedido[2];
            if (it == exports.end()) {
                Responder({"ER", "função não carregada: " + pedido[1]});
                continue;
            }
            if (sig.size() != pedido.size() - 3) {
                Responder({"ER", "argumentos não conferem com a assinatura"});
                continue;
            }
            std::vector<Argumento> args(sig.size());
            for (size_t k = 0; k < sig.size(); ++k) {
                if (sig[k] == 'i') {
                    args[k].inteiro = true;
                    args[k].valor = static_cast<int32_t>(std::strtol(pedido[3 + k].c_str(), nullptr, 10));
                } else {
                    args[k].texto = pedido[3 + k].c_str();
                }
            }
            bool conhecida = false;
            R r = Chamar(it->second, sig, args, conhecida);
            if (!conhecida) {
                Responder({"ER", "assinatura desconhecida: " + sig});
                continue;
            }
            Responder({"OK", r ? std::string(r) : std::string()});
        } else {
            Responder({"ER", "pedido desconhecido"});
        }
    }
    return 0;
}
