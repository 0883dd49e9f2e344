// A SAT device for the tests: a shared library with the sixteen exports a SAT maker's library
// offers, loaded by the library host exactly as a maker's library. It keeps its state
// in the folder named by ZUNFO_SAT_SIMULADOR (activation and code, the associated signature,
// serial, numbering, every session's answer, the last sale, lock, network, logs), so a new
// host process finds what the previous one left. It signs each CF-e over infCFe with the key
// and certificate the test leaves there (chave.pem, certificado.pem).
//
// roteiro.txt in the same folder (key=value, read on every call) scripts it:
//   atraso_ms=N                 wait before answering
//   travar=1 | cair=1           hang forever | crash, at the start of every call
//   travar_apos_venda=1         record a sale, then hang without answering
//   sessao_resposta=N           answer with session N (sessao_resposta_em=<export> limits it)
//   esquecer_sessoes=1          keep no session's answer (queries give 11003)
//   sessoes_desconhecidas=1     session queries give 11003 (the last fiscal session still answers)
//   ocupado=1                   sales answer 06098
//   utf8=1                      answers in UTF-8 (Windows-1252 otherwise, as a device on
//                               Windows answers)
//   momento=YYYYMMDDHHMMSS      the device's clock for the documents it issues
//   cfe_truncado=1              sales answer with the CF-e cut in half (a damaged answer)
//   resposta_consultar=A|B|...  ConsultarSAT answers this instead of 08000
//   resposta_status=A|B|...     ConsultarStatusOperacional answers this instead of its status
// Every call is recorded in chamadas.txt: the export and its arguments, tab-separated.
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Every export runs the same course: it takes g_mutex, lets Iniciar record the call and load the
// script, checks the request against estado.txt where it needs the state, and answers through
// Responder or Repetir. Answers are fields parted by "|", with the session number first. Sales go
// through Emitir, which prices, taxes, numbers and signs the XML in memory; the export then writes
// the changed state. The state is read from disk again in each call that uses it, and between
// calls memory keeps only the answer buffer and the scripted clock.
#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

using Mapa = std::map<std::string, std::string>;
// Held for the whole export, scripted delay or hang included, so calls within one process run one
// at a time. It guards g_momento and the reading, changing and writing back of estado.txt; it does
// not hold back another process using the same folder.
std::mutex g_mutex;
// Owns the text behind the pointer an export returns. The pointer holds until the same thread gets
// its next answer; being per thread, the text is not overwritten by another thread that takes
// g_mutex as soon as this call returns.
thread_local std::string g_resposta;

// The variable is looked up on each use, so nothing about the folder is remembered between calls.
// Processes that run without it share the one fixed folder.
std::string Pasta() {
    const char* p = std::getenv("ZUNFO_SAT_SIMULADOR");
    return p ? p : "/tmp/zunfo-sat-simulador";
}
std::string Caminho(const std::string& nome) { return Pasta() + "/" + nome; }

// A missing file and an empty one both give empty text; a caller that must tell them apart passes
// `existe`. Binary mode keeps the bytes as they are, which matters for signed XML and for answers
// replayed later.
std::string LerArquivo(const std::string& nome, bool* existe = nullptr) {
    std::ifstream f(Caminho(nome), std::ios::binary);
    if (existe) *existe = bool(f);
    if (!f) return {};
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Writes to a neighbour file and renames it over the old one, so a process that dies halfway
// leaves the previous content in place. For "sessoes/12.txt" the neighbour is
// "sessoes/12.txt.tmp", in the same folder, which must already exist.
void GravarArquivo(const std::string& nome, const std::string& dados) {
    const std::string tmp = Caminho(nome + ".tmp");
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << dados;
    }
    // The inner block has closed the stream by now, so the data has been written out before the
    // file takes its final name.
    std::rename(tmp.c_str(), Caminho(nome).c_str());
}

// Reads key=value lines. The split is at the first "=", so a value may hold more of them, as
// Base64 text does. Lines without "=" are ignored, a repeated key keeps its last value, and spaces
// are not trimmed: "a = 1" gives the key "a " with the value " 1". A missing file gives an empty
// map.
Mapa LerMapa(const std::string& nome) {
    Mapa m;
    std::istringstream s(LerArquivo(nome));
    std::string linha;
    while (std::getline(s, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        const size_t eq = linha.find('=');
        if (eq != std::string::npos) m[linha.substr(0, eq)] = linha.substr(eq + 1);
    }
    return m;
}

// Replaces the whole file, so `m` must be the full map loaded earlier in the call, not just the
// changed keys. Nothing is escaped: a line break inside a value would come back from LerMapa as a
// separate line.
void GravarMapa(const std::string& nome, const Mapa& m) {
    std::string s;
    for (const auto& [k, v] : m) s += k + "=" + v + "\n";
    GravarArquivo(nome, s);
}

// The default applies only when the key is absent; a key present with nothing after "=" gives
// empty text. Inteiro treats that case differently.
std::string Valor(const Mapa& m, const std::string& k, const std::string& padrao = std::string()) {
    auto it = m.find(k);
    return it == m.end() ? padrao : it->second;
}

// An absent key and an empty value both give the default. Text that does not start with a number
// counts as 0, and "12x" as 12, since atoll stops at the first character it cannot use.
long long Inteiro(const Mapa& m, const std::string& k, long long padrao = 0) {
    auto it = m.find(k);
    return it == m.end() || it->second.empty() ? padrao : std::atoll(it->second.c_str());
}

// Keeps each argument free of tabs and line breaks, so a line of chamadas.txt can be split at its
// tabs. Doubling the backslash makes this reversible: a line feed becomes \n, while a backslash
// followed by the letter n becomes \\n.
std::string Escapar(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '\n') r += "\\n";
        else if (c == '\r') r += "\\r";
        else if (c == '\t') r += "\\t";
        else if (c == '\\') r += "\\\\";
        else r += c;
    }
    return r;
}

// Appends one line and closes the file before returning. Iniciar calls it ahead of the scripted
// crash and hang, so those calls show up in the record too.
void Registrar(const std::string& funcao, const std::vector<std::string>& args) {
    std::string linha = funcao;
    for (const auto& a : args) linha += "\t" + Escapar(a);
    std::ofstream f(Caminho("chamadas.txt"), std::ios::app | std::ios::binary);
    f << linha << "\n";
}

// The scripted clock of the current call; empty for the machine's.
std::string g_momento;

// Uses the scripted clock when g_momento has exactly 14 characters and the machine's local time
// otherwise. "20240305143000" gives year 124 (counted from 1900), month 2 (counted from 0), day 5,
// 14:30:00. The characters must be digits, as std::stoi throws on text it cannot convert. Only
// date and time fields are filled, so a format asking for the weekday would not get the right one.
std::string Agora(const char* formato) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    if (g_momento.size() == 14) {
        tm = std::tm{};
        tm.tm_year = std::stoi(g_momento.substr(0, 4)) - 1900;
        tm.tm_mon = std::stoi(g_momento.substr(4, 2)) - 1;
        tm.tm_mday = std::stoi(g_momento.substr(6, 2));
        tm.tm_hour = std::stoi(g_momento.substr(8, 2));
        tm.tm_min = std::stoi(g_momento.substr(10, 2));
        tm.tm_sec = std::stoi(g_momento.substr(12, 2));
    }
    char b[32];
    std::strftime(b, sizeof b, formato, &tm);
    return b;
}

// Lines end in CR LF and carry the same clock as the documents, so a scripted `momento` shows up
// here as well. ExtrairLogs hands out this file.
void Log(const std::string& evento) {
    std::ofstream f(Caminho("log.txt"), std::ios::app | std::ios::binary);
    f << Agora("%Y%m%d%H%M%S") << "|SAT|" << evento << "\r\n";
}

// EVP_EncodeBlock ends its output with a zero byte, hence the extra place in the buffer, which the
// resize cuts off. Five bytes reserve 4 * 2 + 1 = 9 and return 8 characters, with no line breaks.
// Empty input gives empty text.
std::string Base64(const std::string& dados) {
    std::string r(4 * ((dados.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(r.data()),
                                  reinterpret_cast<const unsigned char*>(dados.data()), static_cast<int>(dados.size()));
    r.resize(n);
    return r;
}

// UTF-8 to Windows-1252 for the Latin letters our texts use.
std::string ParaWin1252(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (c < 0x80) {
            r += char(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            // Joins the five low bits of the first byte with the six of the second. "ã" is C3 A3
            // in UTF-8: 03 shifted by six is C0, and with 23 it becomes E3, its Windows-1252 code.
            // This works because both tables agree from A0 to FF.
            r += char(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            ++i;
        } else {
            // A longer sequence gives a single "?"; the loop below swallows its continuation bytes
            // so that they do not each add another.
            r += '?';
            while (i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    return r;
}

// Lets numbers with and without punctuation compare as equal: "12.345.678/0001-00" becomes
// "12345678000100".
std::string Digitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Pads but never cuts: 42 in 6 places gives "000042", while 1234567 in 6 places keeps its seven
// digits. Fixed-width uses such as the access key rely on the value fitting. `v` must not be
// negative, as the zeros would land before the sign.
std::string Zeros(long long v, int n) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < n) s = "0" + s;
    return s;
}

// A decimal text as an integer count of 10^-casas.
long long Escalado(const std::string& texto, int casas) {
    // Works on the text to keep floating point out of the money. "12.345" with 2 places takes 12,
    // then 3 and 4, giving 1234, and the next digit, 5, lifts it to 1235; "1.5" with 3 places
    // gives 1500. Empty text gives 0, so an absent optional element counts as zero.
    std::string t = texto;
    // The sign is set aside because "-0.50" has a whole part of 0, which cannot carry it. Rounding
    // then acts on the magnitude, so "-0.005" with 2 places gives -1.
    bool neg = !t.empty() && t[0] == '-';
    if (neg) t.erase(0, 1);
    const size_t ponto = t.find('.');
    std::string inteira = ponto == std::string::npos ? t : t.substr(0, ponto);
    std::string frac = ponto == std::string::npos ? std::string() : t.substr(ponto + 1);
    while (static_cast<int>(frac.size()) < casas) frac += '0';
    long long v = std::atoll(inteira.c_str());
    for (int i = 0; i < casas; ++i) v = v * 10 + (frac[i] - '0');
    // Beyond the places kept: rounded half up.
    if (static_cast<int>(frac.size()) > casas && frac[casas] >= '5') ++v;
    return neg ? -v : v;
}

// 1234 gives "12.34". The sign is handled apart because -5 / 100 is 0 in integer division; taken
// from the magnitude, -5 gives "-0.05".
std::string Moeda(long long centavos) {
    const bool neg = centavos < 0;
    if (neg) centavos = -centavos;
    return std::string(neg ? "-" : "") + std::to_string(centavos / 100) + "." + Zeros(centavos % 100, 2);
}

// Rounds halves away from zero; `b` must be positive. 25 / 10 gives 3 and -15 / 10 gives -2.
// Negatives go through their magnitude because integer division cuts towards zero.
long long DividirArredondando(long long a, long long b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

// ---- the answer ----------------------------------------------------------------------------------

struct Contexto {
    // The number the caller gave. Answers are stored under it even when the script makes the
    // returned text show another.
    int sessao = 0;
    std::string funcao;
    // Loaded once in Iniciar, so the whole call sees a single reading of the script even if the
    // test rewrites the file meanwhile.
    Mapa roteiro;
};

// Builds two texts: one stored under the caller's real session, and one returned, whose session
// the script may replace. A test can therefore receive an answer with the wrong session and still
// find the right one through ConsultarNumeroSessao. Session queries pass `guardar` false, so their
// own answers are not stored.
const char* Responder(const Contexto& ctx, const std::string& campos, bool guardar = true) {
    // campos: everything after the session number.
    int sessao = ctx.sessao;
    const std::string outra = Valor(ctx.roteiro, "sessao_resposta");
    const std::string em = Valor(ctx.roteiro, "sessao_resposta_em");
    if (!outra.empty() && (em.empty() || em == ctx.funcao)) sessao = std::atoi(outra.c_str());
    const std::string guardada = std::to_string(ctx.sessao) + "|" + campos;
    if (guardar && Valor(ctx.roteiro, "esquecer_sessoes") != "1") {
        ::mkdir(Caminho("sessoes").c_str(), 0700);
        // A session number used again overwrites its earlier answer. The text is kept in UTF-8;
        // Repetir converts it when it is given again.
        GravarArquivo("sessoes/" + std::to_string(ctx.sessao) + ".txt", guardada);
    }
    g_resposta = std::to_string(sessao) + "|" + campos;
    // Conversion comes last and touches only the returned text. Converting before storing would
    // make Repetir convert a second time and spoil the accents.
    if (Valor(ctx.roteiro, "utf8") != "1") g_resposta = ParaWin1252(g_resposta);
    return g_resposta.c_str();
}

// A stored answer given again; the script may still change its session.
const char* Repetir(const Contexto& ctx, const std::string& guardada) {
    // The stored text already begins with its session number, so a scripted session replaces what
    // stands before the first "|": "123|06000|..." with sessao_resposta=999 becomes
    // "999|06000|...". The file itself does not change.
    g_resposta = guardada;
    const std::string outra = Valor(ctx.roteiro, "sessao_resposta");
    const std::string em = Valor(ctx.roteiro, "sessao_resposta_em");
    if (!outra.empty() && (em.empty() || em == ctx.funcao)) {
        const size_t barra = g_resposta.find('|');
        g_resposta = outra + (barra == std::string::npos ? std::string() : g_resposta.substr(barra));
    }
    if (Valor(ctx.roteiro, "utf8") != "1") g_resposta = ParaWin1252(g_resposta);
    return g_resposta.c_str();
}

// First step of each export, called with g_mutex held. The order matters: the folder must exist
// before the record is written, and the record must be written before the script can crash, hang
// or delay the call. Exports turn null arguments into empty text beforehand, since a std::string
// cannot be built from null.
Contexto Iniciar(const char* funcao, int sessao, const std::vector<std::string>& args) {
    Contexto ctx;
    ctx.sessao = sessao;
    ctx.funcao = funcao;
    ::mkdir(Pasta().c_str(), 0700);
    // The session number becomes the first argument in the record, so it follows the export's name
    // on every line.
    std::vector<std::string> todos{std::to_string(sessao)};
    todos.insert(todos.end(), args.begin(), args.end());
    Registrar(funcao, todos);
    ctx.roteiro = LerMapa("roteiro.txt");
    // Set on each call, to empty text when the key is absent, so a clock scripted for one call
    // does not carry over into the next.
    g_momento = Valor(ctx.roteiro, "momento");
    if (Valor(ctx.roteiro, "cair") == "1") std::abort();
    // Ends only with the process. g_mutex stays held, so other threads that enter an export wait
    // here too.
    if (Valor(ctx.roteiro, "travar") == "1")
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    const long long atraso = Inteiro(ctx.roteiro, "atraso_ms");
    if (atraso > 0) std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
    return ctx;
}

// The activation code and the device's state: "" when the call may go on, else the refusal
// fields for the export's code prefix.
std::string ChecarCodigo(const Mapa& estado, const std::string& prefixo, const char* codigo) {
    // Activation is checked first because no code is stored before it. With prefix "06" the
    // refusals are "06002" for a device not yet activated and "06001" for a wrong or null code.
    // The result holds the fields after the session number, ready for Responder.
    if (Valor(estado, "ativado") != "1") return prefixo + "002|SAT ainda não ativado|0000|";
    if (!codigo || Valor(estado, "codigo") != codigo) return prefixo + "001|Código de ativação inválido|0000|";
    return {};
}

// ---- XML helpers ---------------------------------------------------------------------------------

xmlNodePtr Filho(xmlNodePtr pai, const char* nome) {
    // Finds the first direct child element with this name, whatever its namespace. A null parent
    // gives null, so lookups can be chained without a check at each level.
    if (!pai) return nullptr;
    for (xmlNodePtr n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0) return n;
    return nullptr;
}

// libxml2 returns an allocated copy of the node's text, freed here. A null node gives empty text.
std::string Texto(xmlNodePtr n) {
    if (!n) return {};
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

// An absent element and an empty one look the same here; both come out of Escalado as 0.
std::string TextoDe(xmlNodePtr pai, const char* nome) { return Texto(Filho(pai, nome)); }

// With no node to follow, the new one becomes the first child, not the last; CancelarUltimaVenda
// uses this to put dEmi at the head of infCFe. The value goes in through xmlNodeAddContent, which
// takes it as raw text, so "&" needs no escaping by the caller. The tree owns the returned node.
xmlNodePtr NovoApos(xmlNodePtr pai, xmlNodePtr depoisDe, const char* nome, const std::string& valor) {
    xmlNodePtr n = xmlNewDocNode(pai->doc, nullptr, BAD_CAST nome, nullptr);
    xmlNodeAddContent(n, BAD_CAST valor.c_str());
    if (depoisDe)
        xmlAddNextSibling(depoisDe, n);
    else if (pai->children)
        xmlAddPrevSibling(pai->children, n);
    else
        xmlAddChild(pai, n);
    return n;
}

// With no node to precede, the new one becomes the last child. Repeated calls with the same
// `antesDe` keep the order of the calls, which is how Emitir writes vItem, vRatDesc and vRatAcr in
// sequence.
xmlNodePtr NovoAntes(xmlNodePtr pai, xmlNodePtr antesDe, const char* nome, const std::string& valor) {
    if (!antesDe) {
        xmlNodePtr n = xmlNewDocNode(pai->doc, nullptr, BAD_CAST nome, nullptr);
        xmlNodeAddContent(n, BAD_CAST valor.c_str());
        xmlAddChild(pai, n);
        return n;
    }
    xmlNodePtr n = xmlNewDocNode(pai->doc, nullptr, BAD_CAST nome, nullptr);
    xmlNodeAddContent(n, BAD_CAST valor.c_str());
    xmlAddPrevSibling(antesDe, n);
    return n;
}

// Unlinking must come before freeing, or the parent and siblings would still point to released
// memory. Null is accepted, so the result of Filho can be passed directly.
void Remover(xmlNodePtr n) {
    if (!n) return;
    xmlUnlinkNode(n);
    xmlFreeNode(n);
}

// Climbs from the node to the top of the document; `raiz` counts as being inside itself.
bool DentroDe(xmlNodePtr n, xmlNodePtr raiz) {
    for (; n; n = n->parent)
        if (n == raiz) return true;
    return false;
}

// Tells libxml2's canonicalizer which nodes belong to the subtree. A namespace declaration arrives
// as another structure cast to a node and has no parent link to climb, so the element passed as
// `parent` decides for it.
int Visivel(void* raiz, xmlNodePtr node, xmlNodePtr parent) {
    if (node && node->type == XML_NAMESPACE_DECL) return DentroDe(parent, static_cast<xmlNodePtr>(raiz));
    return DentroDe(node, static_cast<xmlNodePtr>(raiz));
}

// Canonicalizes one subtree while it still hangs in the whole document, so a namespace declared on
// an ancestor is written on the subtree's top element, as inclusive C14N 1.0 requires. Comments
// are left out. The node must be attached to `doc`, because the walk starts from the document.
std::string Canonico(xmlDocPtr doc, xmlNodePtr raiz) {
    xmlChar* saida = nullptr;
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    xmlC14NExecute(doc, Visivel, raiz, XML_C14N_1_0, nullptr, 0, buf);
    // Copied before the close, which frees the buffer.
    std::string r(reinterpret_cast<const char*>(xmlBufContent(buf->buffer)), xmlBufUse(buf->buffer));
    xmlOutputBufferClose(buf);
    (void)saida;
    return r;
}

// Gives the 32 raw bytes of the SHA-256 digest, not hexadecimal. They may include zeros, so the
// length is passed explicitly.
std::string Resumo(const std::string& dados) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.data(), dados.size(), md, &n, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<char*>(md), n);
}

// Takes the data itself, not its digest: the SHA-256 step is part of the signing. The result is
// raw bytes, and the callers encode it with Base64. The key is read from the folder on each call;
// without a readable key the result is empty.
std::string Assinar(const std::string& dados) {
    const std::string pem = LerArquivo("chave.pem");
    // The BIO reads straight from `pem` without copying it, so `pem` must stay alive until the BIO
    // is freed.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* chave = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!chave) return {};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t n = 0;
    std::string r;
    // The call with a null output only asks for the largest size. The second one writes the
    // signature and sets `n` to the real length, hence the resize before and after it.
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, chave) == 1 &&
        EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(dados.data()), dados.size()) == 1) {
        r.resize(n);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(r.data()), &n,
                       reinterpret_cast<const unsigned char*>(dados.data()), dados.size());
        r.resize(n);
    }
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(chave);
    return r;
}

// The text between the PEM marks is already the Base64 that X509Certificate carries, so only the
// line breaks are dropped. Only the first certificate in the file is used; a missing mark gives
// empty text.
std::string CertificadoBase64() {
    std::string pem = LerArquivo("certificado.pem");
    const std::string ini = "-----BEGIN CERTIFICATE-----", fim = "-----END CERTIFICATE-----";
    const size_t a = pem.find(ini), b = pem.find(fim);
    if (a == std::string::npos || b == std::string::npos) return {};
    std::string corpo;
    for (char c : pem.substr(a + ini.size(), b - a - ini.size()))
        if (c != '\n' && c != '\r') corpo += c;
    return corpo;
}

// The enveloped signature after infCFe, over infCFe, with the device's certificate.
void AssinarDocumento(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr inf, const std::string& id) {
    // The digest fixes the content of infCFe, its Id included, so everything inside must be final
    // before this point. A later change there would no longer match DigestValue. The Signature
    // itself goes beside infCFe, not into it.
    const std::string digest = Base64(Resumo(Canonico(doc, inf)));
    const std::string assinatura =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"
        "<Reference URI=\"#" + id + "\"><Transforms>"
        "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/>"
        "<DigestValue>" + digest + "</DigestValue></Reference></SignedInfo>"
        "<SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate>" + CertificadoBase64() +
        "</X509Certificate></X509Data></KeyInfo></Signature>";
    xmlNodePtr lista = nullptr;
    // Parsing in the context of the root yields nodes that belong to the same document but are not
    // yet linked into it. If nothing comes out, the document stays unsigned.
    xmlParseInNodeContext(raiz, assinatura.c_str(), static_cast<int>(assinatura.size()), XML_PARSE_NONET, &lista);
    if (!lista) return;
    // Must come before SignedInfo is canonicalized: Canonico walks from the document and would not
    // reach a node that hangs outside it.
    xmlAddChild(raiz, lista);
    xmlNodePtr signedInfo = Filho(lista, "SignedInfo");
    const std::string valor = Base64(Assinar(Canonico(doc, signedInfo)));
    // SignatureValue stands outside SignedInfo, so filling it in does not alter the bytes just
    // signed.
    xmlNodeSetContent(Filho(lista, "SignatureValue"), BAD_CAST valor.c_str());
}

// Only line breaks outside the root element are removed: the one after the XML declaration and
// those at the end. The signed content stays byte for byte the same.
std::string Serializar(xmlDocPtr doc) {
    xmlChar* mem = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(doc, &mem, &n, "UTF-8");
    std::string r(reinterpret_cast<const char*>(mem), n);
    xmlFree(mem);
    // One line, as the device sends it.
    const size_t decl = r.find("?>");
    if (decl != std::string::npos && decl + 2 < r.size() && r[decl + 2] == '\n') r.erase(decl + 2, 1);
    while (!r.empty() && (r.back() == '\n')) r.pop_back();
    return r;
}

// Modulo 11 with weights 2 to 9 repeating from the right. For the short text "123": 3*2 + 2*3 +
// 1*4 = 16, remainder 5, digit 11 - 5 = 6. Remainders 0 and 1 would give 11 and 10, which become
// 0. The text must hold digits only.
int DigitoChave(const std::string& chave43) {
    int soma = 0, peso = 2;
    for (auto it = chave43.rbegin(); it != chave43.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

// ---- the sale ------------------------------------------------------------------------------------

struct Venda {
    // An empty `xml` marks a refused sale. `chave` is the 44 digits without the "CFe" prefix,
    // `total` is decimal text, `timestamp` is dEmi followed by hEmi, and `cpfcnpj` is empty when
    // the sale has no dest.
    std::string xml, chave, total, cpfcnpj, qrcode, timestamp, dEmi, hEmi;
};

// Completes the application data into the signed CF-e; empty xml with `erro` on bad content.
Venda Emitir(const std::string& dados, Mapa& estado, std::string& erro, bool numerar) {
    // `numerar` decides whether the sale takes a new number. That number is set only in the
    // caller's `estado`, so the caller must save the map. Refusals return before the numbering, so
    // a refused sale uses no number.
    Venda v;
    // Dropping blank nodes removes the indentation between elements, so it enters neither the
    // digest nor the one-line output.
    xmlDocPtr doc = xmlReadMemory(dados.data(), static_cast<int>(dados.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    xmlNodePtr inf = Filho(raiz, "infCFe");
    if (!raiz || std::strcmp(reinterpret_cast<const char*>(raiz->name), "CFe") != 0 || !inf || !Filho(inf, "det")) {
        if (doc) xmlFreeDoc(doc);
        erro = "Erro de validação do conteúdo";
        return v;
    }
    xmlNodePtr ide = Filho(inf, "ide");
    xmlNodePtr emit = Filho(inf, "emit");
    // signAC must match the associated signature character for character. The issuer's CNPJ is
    // compared by digits alone, since AtivarSAT stores it that way.
    if (!ide || !emit || TextoDe(ide, "signAC") != Valor(estado, "assinatura") ||
        Digitos(TextoDe(emit, "CNPJ")) != Valor(estado, "cnpj")) {
        xmlFreeDoc(doc);
        erro = "Erro de validação do conteúdo";
        return v;
    }

    // Items: vProd, vItem and the apportioned subtotal discount and surcharge.
    std::vector<xmlNodePtr> prods;
    std::vector<long long> vItem;
    // All sums are whole cents.
    long long somaProd = 0, somaDesc = 0, somaOutro = 0, somaItem = 0;
    for (xmlNodePtr d = inf->children; d; d = d->next) {
        if (d->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(d->name), "det") != 0) continue;
        xmlNodePtr prod = Filho(d, "prod");
        const long long q = Escalado(TextoDe(prod, "qCom"), 4);
        const long long u = Escalado(TextoDe(prod, "vUnCom"), 3);
        const bool truncar = TextoDe(prod, "indRegra") == "T";
        const long long bruto = q * u;  // 10^-7
        // Quantity with 4 places times price with 3 gives units of 10^-7, and dividing by 100000
        // leaves cents. 0.333 at 9.990 is 3330 * 9990 = 33266700, or 332.667 cents: indRegra "T"
        // cuts it to 332, anything else rounds it to 333.
        const long long vp = truncar ? bruto / 100000 : DividirArredondando(bruto, 100000);
        const long long desc = Escalado(TextoDe(prod, "vDesc"), 2);
        const long long outro = Escalado(TextoDe(prod, "vOutro"), 2);
        const long long item = vp - desc + outro;
        NovoApos(prod, Filho(prod, "vUnCom"), "vProd", Moeda(vp));
        // `prods` and `vItem` grow together; the next loop relies on the same index meaning the
        // same item in both.
        prods.push_back(d);
        vItem.push_back(item);
        somaProd += vp;
        somaDesc += desc;
        somaOutro += outro;
        somaItem += item;
    }
    xmlNodePtr total = Filho(inf, "total");
    xmlNodePtr descAcr = Filho(total, "DescAcrEntr");
    const long long descSub = Escalado(TextoDe(descAcr, "vDescSubtot"), 2);
    const long long acrSub = Escalado(TextoDe(descAcr, "vAcresSubtot"), 2);
    // What is still to be handed out. Each item's share is taken off, and the last item receives
    // what remains.
    long long restoDesc = descSub, restoAcr = acrSub;
    long long vICMS = 0, vPIS = 0, vCOFINS = 0, vPISST = 0, vCOFINSST = 0, issBC = 0, vISS = 0;
    bool temISS = false;
    for (size_t i = 0; i < prods.size(); ++i) {
        const bool ultimo = i + 1 == prods.size();
        // Rounded shares may not add up to the discount, so the last item takes the remainder. A
        // discount of 100 cents over items of 333, 333 and 334 gives 33, 33 and 34. A zero sum of
        // items would divide by zero, so the earlier items then get nothing and the last one takes
        // it all.
        const long long rd = ultimo ? restoDesc : (somaItem ? DividirArredondando(descSub * vItem[i], somaItem) : 0);
        const long long ra = ultimo ? restoAcr : (somaItem ? DividirArredondando(acrSub * vItem[i], somaItem) : 0);
        restoDesc -= rd;
        restoAcr -= ra;
        xmlNodePtr prod = Filho(prods[i], "prod");
        xmlNodePtr obs = Filho(prod, "obsFiscoDet");
        NovoAntes(prod, obs, "vItem", Moeda(vItem[i]));
        // A zero share is not written, so a sale without a subtotal discount or surcharge has
        // neither element.
        if (rd) NovoAntes(prod, obs, "vRatDesc", Moeda(rd));
        if (ra) NovoAntes(prod, obs, "vRatAcr", Moeda(ra));
        // vItem, as written above, leaves the shares out; this base includes them and serves ICMS
        // and ISSQN. PIS and COFINS use the vBC that the application sent.
        const long long base = vItem[i] - rd + ra;
        xmlNodePtr imposto = Filho(prods[i], "imposto");
        for (xmlNodePtr g = imposto ? imposto->children : nullptr; g; g = g->next) {
            if (g->type != XML_ELEMENT_NODE) continue;
            const std::string grupo = reinterpret_cast<const char*>(g->name);
            xmlNodePtr sub = nullptr;
            // The last child element of the tax group is the one that holds the fields for PIS,
            // COFINS and ICMS.
            for (xmlNodePtr s = g->children; s; s = s->next)
                if (s->type == XML_ELEMENT_NODE) sub = s;
            if (grupo == "ICMS" && sub && Filho(sub, "pICMS")) {
                // pICMS is a percentage with 2 places, so cents times rate is divided by 10000:
                // 10.00 at 18.00 is 1000 * 1800 / 10000 = 180 cents. Groups without pICMS are
                // skipped and add nothing to the total.
                const long long v = DividirArredondando(base * Escalado(TextoDe(sub, "pICMS"), 2), 10000);
                NovoApos(sub, Filho(sub, "pICMS"), "vICMS", Moeda(v));
                vICMS += v;
            } else if (grupo == "PIS" || grupo == "COFINS" || grupo == "PISST" || grupo == "COFINSST") {
                // PISST and COFINSST carry their fields directly, while PIS and COFINS carry them
                // one level down, in `sub`.
                xmlNodePtr alvo = grupo == "PISST" || grupo == "COFINSST" ? g : sub;
                if (!alvo) continue;
                const char* perc = grupo.find("PIS") == 0 ? "pPIS" : "pCOFINS";
                const char* nomeV = grupo.find("PIS") == 0 ? "vPIS" : "vCOFINS";
                // -1 means that no calculation applies. A group with neither a percentage nor a
                // value per unit gets no amount and adds nothing to the totals.
                long long v = -1;
                xmlNodePtr depois = nullptr;
                if (Filho(alvo, perc)) {
                    // Unlike pICMS, this rate is a fraction with 4 places: 0.0165 stands for
                    // 1.65%. On 10.00 that is 1000 * 165 / 10000 = 16.5, rounded to 17 cents.
                    v = DividirArredondando(Escalado(TextoDe(alvo, "vBC"), 2) * Escalado(TextoDe(alvo, perc), 4), 10000);
                    depois = Filho(alvo, perc);
                } else if (Filho(alvo, "vAliqProd")) {
                    // Quantity and value per unit both have 4 places, so the product is in units
                    // of 10^-8 and a million of them make a cent: 2.0000 * 0.1500 is 20000 * 1500
                    // / 1000000 = 30 cents.
                    v = DividirArredondando(Escalado(TextoDe(alvo, "qBCProd"), 4) * Escalado(TextoDe(alvo, "vAliqProd"), 4),
                                            1000000);
                    depois = Filho(alvo, "vAliqProd");
                }
                if (v < 0) continue;
                NovoApos(alvo, depois, nomeV, Moeda(v));
                if (grupo == "PIS") vPIS += v;
                else if (grupo == "COFINS") vCOFINS += v;
                else if (grupo == "PISST") vPISST += v;
                else vCOFINSST += v;
            } else if (grupo == "ISSQN") {
                temISS = true;
                // The deduction comes off after the subtotal shares. The rate below is a
                // percentage with 2 places, as for ICMS.
                const long long bc = base - Escalado(TextoDe(g, "vDeducISSQN"), 2);
                const long long v = DividirArredondando(bc * Escalado(TextoDe(g, "vAliq"), 2), 10000);
                NovoApos(g, Filho(g, "vDeducISSQN"), "vBC", Moeda(bc));
                NovoApos(g, Filho(g, "vAliq"), "vISSQN", Moeda(v));
                issBC += bc;
                vISS += v;
            }
        }
    }
    // Equals the sum of the items' bases, because the shares add up exactly to the subtotal
    // discount and surcharge.
    const long long vCFe = somaItem - descSub + acrSub;

    // Payments: what is paid must cover the coupon; the rest is change.
    xmlNodePtr pgto = Filho(inf, "pgto");
    long long pago = 0;
    for (xmlNodePtr m = pgto ? pgto->children : nullptr; m; m = m->next)
        if (m->type == XML_ELEMENT_NODE) pago += Escalado(TextoDe(m, "vMP"), 2);
    // Paying the exact amount is enough and gives a change of 0.00. This is the last refusal; from
    // here on the sale goes through to its number.
    if (!pgto || pago < vCFe) {
        xmlFreeDoc(doc);
        erro = "Erro de validação do conteúdo";
        return v;
    }
    xmlAddChild(pgto, xmlNewDocNode(doc, nullptr, BAD_CAST "vTroco", BAD_CAST Moeda(pago - vCFe).c_str()));

    // Totals, rebuilt in the layout's order.
    xmlNodePtr lei = Filho(total, "vCFeLei12741");
    // Copied now because the old total, with this node in it, is freed below.
    const std::string vLei = Texto(lei);
    xmlNodePtr novoTotal = xmlNewDocNode(doc, nullptr, BAD_CAST "total", nullptr);
    xmlNodePtr icmsTot = xmlNewChild(novoTotal, nullptr, BAD_CAST "ICMSTot", nullptr);
    const std::pair<const char*, long long> tot[] = {{"vICMS", vICMS},     {"vProd", somaProd}, {"vDesc", somaDesc},
                                                     {"vPIS", vPIS},       {"vCOFINS", vCOFINS}, {"vPISST", vPISST},
                                                     {"vCOFINSST", vCOFINSST}, {"vOutro", somaOutro}};
    // The order of the table is the order of the elements. vDesc and vOutro hold only the items'
    // own amounts; the subtotal ones travel in DescAcrEntr.
    for (const auto& [nome, valor] : tot) xmlNewChild(icmsTot, nullptr, BAD_CAST nome, BAD_CAST Moeda(valor).c_str());
    xmlNewChild(novoTotal, nullptr, BAD_CAST "vCFe", BAD_CAST Moeda(vCFe).c_str());
    // Written only when some item has ISSQN. Its PIS and COFINS fields stay at zero because the
    // sums in ICMSTot already take in every item.
    if (temISS) {
        xmlNodePtr iss = xmlNewChild(novoTotal, nullptr, BAD_CAST "ISSQNtot", nullptr);
        xmlNewChild(iss, nullptr, BAD_CAST "vBC", BAD_CAST Moeda(issBC).c_str());
        xmlNewChild(iss, nullptr, BAD_CAST "vISS", BAD_CAST Moeda(vISS).c_str());
        for (const char* n : {"vPIS", "vCOFINS", "vPISST", "vCOFINSST"})
            xmlNewChild(iss, nullptr, BAD_CAST n, BAD_CAST "0.00");
    }
    // Copied because the original goes away with the old total.
    if (descAcr) xmlAddChild(novoTotal, xmlCopyNode(descAcr, 1));
    if (lei) xmlNewChild(novoTotal, nullptr, BAD_CAST "vCFeLei12741", BAD_CAST vLei.c_str());
    // Replacing unlinks the old node without freeing it, so it is freed next. After that `total`,
    // `descAcr` and `lei` must not be used.
    xmlReplaceNode(total, novoTotal);
    xmlFreeNode(total);

    // Numbering, key and the device's part of ide and emit.
    const long long nCFe = numerar ? Inteiro(estado, "ultimo_cfe") + 1 : Inteiro(estado, "ultimo_cfe");
    // Changes only the map in memory. With `numerar` false the last number is used again and
    // `estado` stays as it was.
    if (numerar) estado["ultimo_cfe"] = std::to_string(nCFe);
    // Derived from nCFe instead of drawn at random, so the same state and clock give the same
    // access key. For nCFe 1 it is 7919 + 104729 = 112648.
    const long long cNF = (nCFe * 7919 + 104729) % 1000000;
    const std::string serie = Zeros(Inteiro(estado, "serie", 900004019), 9);
    const std::string cUF = Zeros(Inteiro(estado, "cuf", 35), 2);
    v.dEmi = Agora("%Y%m%d");
    v.hEmi = Agora("%H%M%S");
    v.timestamp = v.dEmi + v.hEmi;
    // The widths must add up to 43: state 2, year and month 4, CNPJ 14, model 2, serial 9, number
    // 6, code 6. From dEmi "20240305" the part used is "2403". The check digit becomes the 44th.
    const std::string chave43 = cUF + v.dEmi.substr(2, 4) + Valor(estado, "cnpj") + "59" + serie + Zeros(nCFe, 6) + Zeros(cNF, 6);
    const int dv = DigitoChave(chave43);
    v.chave = chave43 + std::to_string(dv);
    v.total = Moeda(vCFe);
    xmlNodePtr dest = Filho(inf, "dest");
    // Joining the two fields picks whichever one dest has, since an absent one gives empty text.
    v.cpfcnpj = dest ? Digitos(TextoDe(dest, "CNPJ") + TextoDe(dest, "CPF")) : std::string();
    const std::string signAC = TextoDe(ide, "signAC");
    v.qrcode = Base64(Assinar(v.chave + v.timestamp + v.total + v.cpfcnpj + signAC));

    // These values, like signAC above, must be read before the old ide is freed; the rebuilt one
    // carries them over.
    const std::string cnpjSH = TextoDe(ide, "CNPJ");
    const std::string caixa = TextoDe(ide, "numeroCaixa");
    const std::string tpAmb = Valor(estado, "tpamb", "2");
    xmlNodePtr novaIde = xmlNewDocNode(doc, nullptr, BAD_CAST "ide", nullptr);
    const std::pair<const char*, std::string> campos[] = {
        {"cUF", cUF}, {"cNF", Zeros(cNF, 6)}, {"mod", "59"}, {"nserieSAT", serie}, {"nCFe", Zeros(nCFe, 6)},
        {"dEmi", v.dEmi}, {"hEmi", v.hEmi}, {"cDV", std::to_string(dv)}, {"tpAmb", tpAmb}, {"CNPJ", cnpjSH},
        {"signAC", signAC}, {"assinaturaQRCODE", v.qrcode}, {"numeroCaixa", caixa}};
    // xmlNewTextChild escapes special characters, which matters for values that come from the
    // application.
    for (const auto& [n, t] : campos) xmlNewTextChild(novaIde, nullptr, BAD_CAST n, BAD_CAST t.c_str());
    xmlReplaceNode(ide, novaIde);
    xmlFreeNode(ide);

    xmlNodePtr cnpjEmit = Filho(emit, "CNPJ");
    xmlNodePtr ultimo = NovoApos(emit, cnpjEmit, "xNome", Valor(estado, "xnome", "RESTAURANTE SIMULADO LTDA"));
    ultimo = NovoApos(emit, ultimo, "xFant", "SIMULADO");
    xmlNodePtr ender = xmlNewDocNode(doc, nullptr, BAD_CAST "enderEmit", nullptr);
    const std::pair<const char*, const char*> endereco[] = {
        {"xLgr", "RUA DOS TESTES"}, {"nro", "100"}, {"xBairro", "CENTRO"}, {"xMun", "SAO PAULO"}, {"CEP", "01001000"}};
    for (const auto& [n, t] : endereco) xmlNewTextChild(ender, nullptr, BAD_CAST n, BAD_CAST t);
    xmlAddNextSibling(ultimo, ender);
    // Added only when the application did not send it, and placed before cRegTribISSQN, or at the
    // end of emit if that is absent.
    if (!Filho(emit, "cRegTrib")) NovoAntes(emit, Filho(emit, "cRegTribISSQN"), "cRegTrib", Valor(estado, "cregtrib", "1"));

    std::string versao;
    if (xmlChar* p = xmlGetProp(inf, BAD_CAST "versaoDadosEnt")) {
        versao = reinterpret_cast<const char*>(p);
        xmlFree(p);
    }
    const std::string id = "CFe" + v.chave;
    xmlSetProp(inf, BAD_CAST "Id", BAD_CAST id.c_str());
    // Layout "0.08" scales to 8 and is answered as 0.08; anything lower, or an absent attribute,
    // gives 0.07.
    xmlSetProp(inf, BAD_CAST "versao", BAD_CAST(Escalado(versao, 2) >= 8 ? "0.08" : "0.07"));
    xmlSetProp(inf, BAD_CAST "versaoSB", BAD_CAST "010000");
    // Without a DTD libxml2 does not know that Id is an identifier; registering it lets a
    // reference of the form "#CFe..." be resolved in this document.
    xmlAddID(nullptr, doc, BAD_CAST id.c_str(), xmlHasProp(inf, BAD_CAST "Id"));
    AssinarDocumento(doc, raiz, inf, id);
    v.xml = Serializar(doc);
    xmlFreeDoc(doc);
    return v;
}

// Gives the fields after the session number. The XML is encoded here, so when EnviarDadosVenda has
// cut it, the answer still holds well-formed Base64 of half a document.
std::string CamposVenda(const Venda& v, const char* codigo, const char* mensagem) {
    return std::string(codigo) + "|0000|" + mensagem + "|0000||" + Base64(v.xml) + "|" + v.timestamp + "|CFe" +
           v.chave + "|" + v.total + "|" + v.cpfcnpj + "|" + v.qrcode;
}

}  // namespace

// ---- the exports ---------------------------------------------------------------------------------

EXPORTA const char* AtivarSAT(int numeroSessao, int subComando, const char* codigoDeAtivacao, const char* CNPJ,
                              int cUF) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("AtivarSAT", numeroSessao,
                           {std::to_string(subComando), codigoDeAtivacao ? codigoDeAtivacao : "", CNPJ ? CNPJ : "",
                            std::to_string(cUF)});
    Mapa estado = LerMapa("estado.txt");
    // Checked ahead of the arguments, so a second activation is refused whatever it brings.
    // subComando is recorded but does not affect the outcome.
    if (Valor(estado, "ativado") == "1") return Responder(ctx, "04003|SAT já ativado|0000|");
    // Stored as digits only: Emitir puts the value straight into the access key, where it must
    // take exactly 14 places.
    const std::string cnpj = Digitos(CNPJ ? CNPJ : "");
    if (cnpj.size() != 14) return Responder(ctx, "04002|SEFAZ não reconhece este SAT (CNPJ inválido)|0000|");
    if (!codigoDeAtivacao || std::strlen(codigoDeAtivacao) < 8)
        return Responder(ctx, "04001|Erro na criação do certificado|0000|");
    // The state changes only after all checks have passed; a refusal writes nothing to estado.txt.
    estado["ativado"] = "1";
    estado["codigo"] = codigoDeAtivacao;
    estado["cnpj"] = cnpj;
    estado["cuf"] = std::to_string(cUF);
    GravarMapa("estado.txt", estado);
    Log("ATIVACAO|" + cnpj);
    return Responder(ctx, "04000|Ativado corretamente|0000|");
}

EXPORTA const char* AssociarAssinatura(int numeroSessao, const char* codigoDeAtivacao, const char* CNPJvalue,
                                       const char* assinaturaCNPJs) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("AssociarAssinatura", numeroSessao,
                           {codigoDeAtivacao ? codigoDeAtivacao : "", CNPJvalue ? CNPJvalue : "",
                            assinaturaCNPJs ? assinaturaCNPJs : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "13", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    const std::string cnpjs = Digitos(CNPJvalue ? CNPJvalue : "");
    // The 28 digits are two CNPJs in a row. The second must be the one the device was activated
    // with; the first is kept as cnpj_sh.
    if (cnpjs.size() != 28 || cnpjs.substr(14) != Valor(estado, "cnpj"))
        return Responder(ctx, "13002|Erro de validação dos CNPJs|0000|");
    // Sales and cancellations must bring exactly this text in signAC.
    estado["assinatura"] = assinaturaCNPJs ? assinaturaCNPJs : "";
    estado["cnpj_sh"] = cnpjs.substr(0, 14);
    GravarMapa("estado.txt", estado);
    return Responder(ctx, "13000|Assinatura do AC Registrada|0000|");
}

EXPORTA const char* EnviarDadosVenda(int numeroSessao, const char* codigoDeAtivacao, const char* dadosVenda) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("EnviarDadosVenda", numeroSessao,
                           {codigoDeAtivacao ? codigoDeAtivacao : "", dadosVenda ? dadosVenda : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "06", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    if (Valor(estado, "bloqueado") == "1") return Responder(ctx, "06006|SAT bloqueado pelo contribuinte|0000|");
    if (Valor(estado, "assinatura").empty()) return Responder(ctx, "06003|SAT não vinculado ao AC|0000|");
    // Comes before Emitir, so a busy answer uses no number and changes no state; the same sale can
    // be sent again.
    if (Valor(ctx.roteiro, "ocupado") == "1") return Responder(ctx, "06098|SAT em processamento. Tente novamente.|0000|");
    std::string erro;
    Venda v = Emitir(dadosVenda ? dadosVenda : "", estado, erro, true);
    if (v.xml.empty()) return Responder(ctx, "06010|" + erro + "|0000|");
    estado["vendas"] = std::to_string(Inteiro(estado, "vendas") + 1);
    // This key is the only one CancelarUltimaVenda accepts. The session numbers below are set only
    // for a sale that was issued, so a refused one does not become the last fiscal session.
    estado["ultima_chave"] = v.chave;
    estado["ultima_data"] = v.timestamp;
    estado["ultima_sessao"] = std::to_string(numeroSessao);
    estado["ultima_fiscal"] = std::to_string(numeroSessao);
    // The XML is written before the state, so a process that ends between the two leaves no state
    // naming a sale whose XML is not there. The file holds the whole document even when the answer
    // is cut below.
    GravarArquivo("ultima_venda.xml", v.xml);
    GravarMapa("estado.txt", estado);
    Log("VENDA|CFe" + v.chave);
    if (Valor(ctx.roteiro, "cfe_truncado") == "1") v.xml.resize(v.xml.size() / 2);
    const char* r = Responder(ctx, CamposVenda(v, "06000", "Emitido com sucesso + conteúdo notas."));
    // By now Responder has stored the answer, so once the stuck host is ended a new process can
    // recover the sale through the session queries.
    if (Valor(ctx.roteiro, "travar_apos_venda") == "1")
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    return r;
}

EXPORTA const char* CancelarUltimaVenda(int numeroSessao, const char* codigoDeAtivacao, const char* chave,
                                        const char* dadosCancelamento) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("CancelarUltimaVenda", numeroSessao,
                           {codigoDeAtivacao ? codigoDeAtivacao : "", chave ? chave : "",
                            dadosCancelamento ? dadosCancelamento : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "07", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    const std::string ultima = Valor(estado, "ultima_chave");
    // The key comes with its "CFe" prefix, while the state holds it without. A successful
    // cancellation clears the stored key, so repeating it ends here.
    if (ultima.empty() || std::string(chave ? chave : "") != "CFe" + ultima)
        return Responder(ctx, "07007|Chave de acesso não é a do último CF-e-SAT emitido|0000|");
    const std::string dados = dadosCancelamento ? dadosCancelamento : "";
    xmlDocPtr doc = xmlReadMemory(dados.data(), static_cast<int>(dados.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    xmlNodePtr inf = Filho(raiz, "infCFe");
    xmlNodePtr ide = Filho(inf, "ide");
    if (!ide || TextoDe(ide, "signAC") != Valor(estado, "assinatura")) {
        if (doc) xmlFreeDoc(doc);
        return Responder(ctx, "07010|Erro de validação do conteúdo|0000|");
    }
    // What the cancelled sale said of itself.
    const std::string venda = LerArquivo("ultima_venda.xml");
    xmlDocPtr vdoc = xmlReadMemory(venda.data(), static_cast<int>(venda.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlNodePtr vinf = Filho(xmlDocGetRootElement(vdoc), "infCFe");
    const std::string vCFe = TextoDe(Filho(vinf, "total"), "vCFe");
    // The sale's date and time go into the new ide, while those of the cancellation go directly
    // under infCFe.
    const std::string vdEmi = TextoDe(Filho(vinf, "ide"), "dEmi"), vhEmi = TextoDe(Filho(vinf, "ide"), "hEmi");
    xmlNodePtr vemit = Filho(vinf, "emit");

    // A cancellation takes its number from the same sequence as the sales: after sale 7 it becomes
    // document 8, and the next sale 9.
    const long long nCFe = Inteiro(estado, "ultimo_cfe") + 1;
    estado["ultimo_cfe"] = std::to_string(nCFe);
    const long long cNF = (nCFe * 7919 + 104729) % 1000000;
    const std::string serie = Zeros(Inteiro(estado, "serie", 900004019), 9);
    const std::string cUF = Zeros(Inteiro(estado, "cuf", 35), 2);
    const std::string dEmi = Agora("%Y%m%d"), hEmi = Agora("%H%M%S");
    // Same layout and widths as the key in Emitir, so the check digit stands at position 43,
    // counted from 0.
    const std::string chave43 = cUF + dEmi.substr(2, 4) + Valor(estado, "cnpj") + "59" + serie + Zeros(nCFe, 6) + Zeros(cNF, 6);
    const std::string novaChave = chave43 + std::to_string(DigitoChave(chave43));
    xmlNodePtr dest = Filho(inf, "dest");
    const std::string cpfcnpj = dest ? Digitos(TextoDe(dest, "CNPJ") + TextoDe(dest, "CPF")) : std::string();
    const std::string signAC = TextoDe(ide, "signAC");
    const std::string qrcode = Base64(Assinar(novaChave + dEmi + hEmi + vCFe + cpfcnpj + signAC));

    const std::string id = "CFe" + novaChave;
    xmlSetProp(inf, BAD_CAST "Id", BAD_CAST id.c_str());
    xmlSetProp(inf, BAD_CAST "versao", BAD_CAST "0.08");
    // With no node to follow, dEmi becomes the first child; hEmi then goes right after it, ahead
    // of ide.
    NovoApos(inf, nullptr, "dEmi", dEmi);
    NovoApos(inf, Filho(inf, "dEmi"), "hEmi", hEmi);
    xmlNodePtr novaIde = xmlNewDocNode(doc, nullptr, BAD_CAST "ide", nullptr);
    const std::pair<const char*, std::string> campos[] = {
        {"cUF", cUF}, {"cNF", Zeros(cNF, 6)}, {"mod", "59"}, {"nserieSAT", serie}, {"nCFe", Zeros(nCFe, 6)},
        {"dEmi", vdEmi}, {"hEmi", vhEmi}, {"cDV", novaChave.substr(43)}, {"CNPJ", TextoDe(ide, "CNPJ")},
        {"signAC", signAC}, {"assinaturaQRCODE", qrcode}, {"numeroCaixa", TextoDe(ide, "numeroCaixa")}};
    for (const auto& [n, t] : campos) xmlNewTextChild(novaIde, nullptr, BAD_CAST n, BAD_CAST t.c_str());
    xmlReplaceNode(ide, novaIde);
    xmlFreeNode(ide);
    xmlNodePtr emit = Filho(inf, "emit");
    if (emit && vemit) {
        // The issuer's data is taken from the sale, without its tax regime fields. The copy
        // belongs to `doc`, so freeing `vdoc` later does not affect it.
        xmlNodePtr copia = xmlDocCopyNode(vemit, doc, 1);
        Remover(Filho(copia, "cRegTrib"));
        Remover(Filho(copia, "cRegTribISSQN"));
        Remover(Filho(copia, "indRatISSQN"));
        xmlReplaceNode(emit, copia);
        xmlFreeNode(emit);
    }
    xmlNodePtr total = Filho(inf, "total");
    if (total) xmlNewTextChild(total, nullptr, BAD_CAST "vCFe", BAD_CAST vCFe.c_str());
    xmlAddID(nullptr, doc, BAD_CAST id.c_str(), xmlHasProp(inf, BAD_CAST "Id"));
    AssinarDocumento(doc, raiz, inf, id);
    const std::string xml = Serializar(doc);
    xmlFreeDoc(doc);
    xmlFreeDoc(vdoc);
    // Leaves no sale open to cancellation until the next one is issued.
    estado["ultima_chave"].clear();
    estado["cancelamentos"] = std::to_string(Inteiro(estado, "cancelamentos") + 1);
    // The cancellation becomes the last fiscal session, so ConsultarUltimaSessaoFiscal replays
    // this answer and not the sale's.
    estado["ultima_fiscal"] = std::to_string(numeroSessao);
    GravarMapa("estado.txt", estado);
    Log("CANCELAMENTO|" + id);
    return Responder(ctx, "07000|0000|Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.|0000||" + Base64(xml) +
                              "|" + dEmi + hEmi + "|" + id + "|" + vCFe + "|" + cpfcnpj + "|" + qrcode);
}

// Needs neither activation nor a code and does not read the state. A scripted answer holds the
// fields after the session number, which Responder still puts in front.
EXPORTA const char* ConsultarSAT(int numeroSessao) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("ConsultarSAT", numeroSessao, {});
    const std::string resposta = Valor(ctx.roteiro, "resposta_consultar");
    return Responder(ctx, resposta.empty() ? "08000|SAT em operação|0000|" : resposta);
}

EXPORTA const char* TesteFimAFim(int numeroSessao, const char* codigoDeAtivacao, const char* dadosVenda) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("TesteFimAFim", numeroSessao,
                           {codigoDeAtivacao ? codigoDeAtivacao : "", dadosVenda ? dadosVenda : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "09", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    std::string erro;
    // Goes through the full pricing and signing, but takes no new number, and the state is not
    // written back: the test document repeats the last number. It is not kept as the last sale
    // either, and a locked device does not refuse it.
    Venda v = Emitir(dadosVenda ? dadosVenda : "", estado, erro, false);
    if (v.xml.empty()) return Responder(ctx, "09001|" + erro + "|0000|");
    return Responder(ctx, "09000|Emitido com sucesso|0000||" + Base64(v.xml) + "|" + v.timestamp + "|" +
                              Zeros(Inteiro(estado, "ultimo_cfe"), 6) + "|CFe" + v.chave);
}

EXPORTA const char* ConsultarStatusOperacional(int numeroSessao, const char* codigoDeAtivacao) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("ConsultarStatusOperacional", numeroSessao, {codigoDeAtivacao ? codigoDeAtivacao : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "10", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    // Checked after the activation code, so a scripted status does not hide a wrong code.
    if (const std::string r = Valor(ctx.roteiro, "resposta_status"); !r.empty()) return Responder(ctx, r);
    const std::string ultimo = Valor(estado, "ultima_chave");
    const std::string agora = Agora("%Y%m%d%H%M%S");
    // A test can set data_atual and ver_layout in estado.txt to change the fields they fill. With
    // no sale yet, or after a cancellation, the last key is 44 zeros. The final field is 2 while
    // the device is locked and 0 otherwise.
    std::string s = "10000|Resposta com Sucesso.|0000||" + Zeros(Inteiro(estado, "serie", 900004019), 9) +
                    "|DHCP|192.168.0.50|00:11:22:33:44:55|255.255.255.0|192.168.0.1|8.8.8.8|8.8.4.4|CONECTADO|ALTO|"
                    "4 GB|12 MB|" + Valor(estado, "data_atual", agora) + "|01.00.00|" + Valor(estado, "ver_layout", "00.08") + "|" +
                    (ultimo.empty() ? Zeros(0, 44) : ultimo) + "|" + Zeros(1, 44) + "|" + Zeros(0, 44) + "|" +
                    Valor(estado, "ultima_data", agora) + "|" + agora + "|20240101|20290101|" +
                    (Valor(estado, "bloqueado") == "1" ? "2" : "0");
    return Responder(ctx, s);
}

EXPORTA const char* ConsultarNumeroSessao(int numeroSessao, const char* codigoDeAtivacao, int cNumeroDeSessao) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("ConsultarNumeroSessao", numeroSessao,
                           {codigoDeAtivacao ? codigoDeAtivacao : "", std::to_string(cNumeroDeSessao)});
    Mapa estado = LerMapa("estado.txt");
    // Passing false keeps the query out of the stored sessions; otherwise a query that used a
    // sale's session number would overwrite that sale's answer.
    if (auto e = ChecarCodigo(estado, "11", codigoDeAtivacao); !e.empty()) return Responder(ctx, e, false);
    bool existe = false;
    const std::string guardada = LerArquivo("sessoes/" + std::to_string(cNumeroDeSessao) + ".txt", &existe);
    if (!existe || Valor(ctx.roteiro, "sessoes_desconhecidas") == "1")
        return Responder(ctx, "11003|Sessão não existe|0000|", false);
    // The queried session's own answer, as the device gave it.
    return Repetir(ctx, guardada);
}

EXPORTA const char* ConfigurarInterfaceDeRede(int numeroSessao, const char* codigoDeAtivacao,
                                              const char* dadosConfiguracao) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("ConfigurarInterfaceDeRede", numeroSessao,
                           {codigoDeAtivacao ? codigoDeAtivacao : "", dadosConfiguracao ? dadosConfiguracao : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "12", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    // The settings are kept as received, without being parsed; the status answer does not draw on
    // them.
    GravarArquivo("rede.xml", dadosConfiguracao ? dadosConfiguracao : "");
    return Responder(ctx, "12000|Rede Configurada com Sucesso|0000|");
}

EXPORTA const char* ComunicarCertificadoICPBRASIL(int numeroSessao, const char* codigoDeAtivacao,
                                                  const char* certificado) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("ComunicarCertificadoICPBRASIL", numeroSessao,
                           {codigoDeAtivacao ? codigoDeAtivacao : "", certificado ? certificado : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "05", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    // The certificate leaves its trace only in chamadas.txt; signing goes on using
    // certificado.pem.
    return Responder(ctx, "05000|Certificado transmitido com sucesso|0000|");
}

EXPORTA const char* AtualizarSoftwareSAT(int numeroSessao, const char* codigoDeAtivacao) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("AtualizarSoftwareSAT", numeroSessao, {codigoDeAtivacao ? codigoDeAtivacao : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "14", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    return Responder(ctx, "14000|Software atualizado com sucesso|0000|");
}

#ifndef ZUNFO_SIMULADOR_SEM_EXTRAIR_LOGS
// The macro around it builds a library that lacks this export. The log goes out whole, in Base64;
// while there is none, the last field is empty.
EXPORTA const char* ExtrairLogs(int numeroSessao, const char* codigoDeAtivacao) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("ExtrairLogs", numeroSessao, {codigoDeAtivacao ? codigoDeAtivacao : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "15", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    return Responder(ctx, "15000|Transferência completa|0000||" + Base64(LerArquivo("log.txt")));
}
#endif

EXPORTA const char* BloquearSAT(int numeroSessao, const char* codigoDeAtivacao) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("BloquearSAT", numeroSessao, {codigoDeAtivacao ? codigoDeAtivacao : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "16", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    if (Valor(estado, "bloqueado") == "1") return Responder(ctx, "16003|SAT já bloqueado|0000|");
    // From here EnviarDadosVenda refuses sales until DesbloquearSAT sets the value back to 0.
    estado["bloqueado"] = "1";
    GravarMapa("estado.txt", estado);
    Log("BLOQUEIO");
    return Responder(ctx, "16000|Equipamento SAT bloqueado com sucesso.|0000|");
}

EXPORTA const char* DesbloquearSAT(int numeroSessao, const char* codigoDeAtivacao) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("DesbloquearSAT", numeroSessao, {codigoDeAtivacao ? codigoDeAtivacao : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "17", codigoDeAtivacao); !e.empty()) return Responder(ctx, e);
    // A device that was never locked has no such key and is answered as already unlocked.
    if (Valor(estado, "bloqueado") != "1") return Responder(ctx, "17004|SAT já desbloqueado|0000|");
    estado["bloqueado"] = "0";
    GravarMapa("estado.txt", estado);
    Log("DESBLOQUEIO");
    return Responder(ctx, "17000|Equipamento SAT desbloqueado com sucesso.|0000|");
}

EXPORTA const char* TrocarCodigoDeAtivacao(int numeroSessao, const char* codigoDeAtivacao, int opcao,
                                           const char* novoCodigo, const char* confNovoCodigo) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("TrocarCodigoDeAtivacao", numeroSessao,
                           {codigoDeAtivacao ? codigoDeAtivacao : "", std::to_string(opcao), novoCodigo ? novoCodigo : "",
                            confNovoCodigo ? confNovoCodigo : ""});
    Mapa estado = LerMapa("estado.txt");
    if (Valor(estado, "ativado") != "1") return Responder(ctx, "18002|SAT ainda não ativado|0000|");
    const std::string atual = codigoDeAtivacao ? codigoDeAtivacao : "";
    // Option 2 checks the emergency code; any other value checks the current one. That choice is
    // why ChecarCodigo, which knows only the current code, is not used here.
    const bool confere = opcao == 2 ? atual == Valor(estado, "emergencia", "emergencia-sim") : atual == Valor(estado, "codigo");
    if (!confere) return Responder(ctx, "18001|Código de ativação inválido|0000|");
    // The new code must come twice, alike, and meet the same minimum of 8 characters as in
    // AtivarSAT. The old one stays valid if any of this fails.
    if (!novoCodigo || !confNovoCodigo || std::strcmp(novoCodigo, confNovoCodigo) != 0 || std::strlen(novoCodigo) < 8)
        return Responder(ctx, "18003|Novo código de ativação inválido|0000|");
    estado["codigo"] = novoCodigo;
    GravarMapa("estado.txt", estado);
    return Responder(ctx, "18000|Código de ativação alterado com sucesso.|0000|");
}

#ifndef ZUNFO_SIMULADOR_SEM_ULTIMA_SESSAO
EXPORTA const char* ConsultarUltimaSessaoFiscal(int numeroSessao, const char* codigoDeAtivacao) {
    std::lock_guard<std::mutex> l(g_mutex);
    Contexto ctx = Iniciar("ConsultarUltimaSessaoFiscal", numeroSessao, {codigoDeAtivacao ? codigoDeAtivacao : ""});
    Mapa estado = LerMapa("estado.txt");
    if (auto e = ChecarCodigo(estado, "19", codigoDeAtivacao); !e.empty()) return Responder(ctx, e, false);
    bool existe = false;
    // Follows the session number saved by the last issued sale or cancellation. Before the first
    // one, or when the script kept no answers, no file is found and the reply is 19003.
    const std::string guardada = LerArquivo("sessoes/" + Valor(estado, "ultima_fiscal") + ".txt", &existe);
    if (!existe) return Responder(ctx, "19003|Nenhuma sessão fiscal|0000|", false);
    return Repetir(ctx, guardada);
}
#endif
