/*
 * Plays the receiving side of Tavlio's catalogue: the handlers check the store's hash, then leave
 * what they took in a TCatalogoTavlioSimulado, which the test reads through getters that return
 * copies. The handlers keep a plain pointer to that object, so it must outlive the routes. Its
 * mutex lets a test read while requests are being answered. Store settings also go into the
 * simulated store, not just into the catalogue object.
 */
#include "support/SimuladorTavlioCatalogo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>

#include <zip.h>

namespace zunfo::test {

namespace {

const QString kTavlio = QStringLiteral("TAVLIO");

// Looks the store up with find, which does not create a missing entry. A store with an empty key
// matches nothing, so a request without a hash is refused.
bool hashValido(const QString& hash, TEstadoSimulado& e) {
    auto it = e.Lojas.find(kTavlio);
    return it != e.Lojas.end() && !it->Chave.isEmpty() && hash == it->Chave;
}

// The same number goes out as the answer's status and inside the body. The message is read as
// UTF-8 because the texts carry accents.
Reply resposta(int status, const char* mensagem) {
    return RespostaJson(status, QJsonDocument(QJsonObject{{QStringLiteral("status"), status},
                                                          {QStringLiteral("message"), QString::fromUtf8(mensagem)}})
                                    .toJson(QJsonDocument::Compact));
}

struct TParte {
    QByteArray nome;
    QByteArray conteudo;
};

// The parts of a multipart/form-data body, by the boundary of its content type.
QList<TParte> partes(const RecordedRequest& r) {
    QList<TParte> lista;
    const QByteArray tipo = r.Header("Content-Type");
    const qsizetype i = tipo.indexOf("boundary=");
    if (!tipo.startsWith("multipart/form-data") || i < 0) return lista;
    // The 9 is the length of "boundary=". In the body each mark is the boundary with two more
    // dashes in front.
    const QByteArray marca = "--" + tipo.mid(i + 9).trimmed();
    qsizetype pos = r.body.indexOf(marca);
    while (pos >= 0) {
        const qsizetype inicio = pos + marca.size();
        // Two dashes right after a mark make it the closing one. A part with no mark after it is
        // dropped.
        if (r.body.mid(inicio, 2) == "--") break;
        const qsizetype fim = r.body.indexOf(marca, inicio);
        if (fim < 0) break;
        // With inicio 40 and fim 100, the block starts at 42 and takes 56 bytes, up to 97, which
        // leaves out the CR LF at 98 and 99.
        const QByteArray bloco = r.body.mid(inicio + 2, fim - inicio - 4);  // CR LF after the mark and before the next
        const qsizetype corpo = bloco.indexOf("\r\n\r\n");
        if (corpo >= 0) {
            const QByteArray cabecalho = bloco.left(corpo);
            // This text also occurs inside "filename=", so the field name is found only when it
            // comes first in the header. With a match at 10 and the closing quote at 20, the name
            // starts at 16 and has 20 - 10 - 6 = 4 characters, as in "path".
            const qsizetype n = cabecalho.indexOf("name=\"");
            const QByteArray nome = n < 0 ? QByteArray() : cabecalho.mid(n + 6, cabecalho.indexOf('"', n + 6) - n - 6);
            lista.append({nome, bloco.mid(corpo + 4)});
        }
        pos = fim;
    }
    return lista;
}

}  // namespace

// These paths serve both to register the upload routes and as the keys of m_registros, so a test
// must ask Registros for them without the base.
const QStringList& CaminhosCatalogoTavlio() {
    static const QStringList c{QStringLiteral("/produtos/add"), QStringLiteral("/categorias/add"),
                               QStringLiteral("/opcionais/add"), QStringLiteral("/formas-pagamentos/add"),
                               QStringLiteral("/promocoes/add"), QStringLiteral("/cupons/add"),
                               QStringLiteral("/etapa/add"),     QStringLiteral("/bairros/add")};
    return c;
}

// An unknown path, or one with no upload yet, gives an empty map and adds no entry.
QMap<QString, QJsonObject> TCatalogoTavlioSimulado::Registros(const QString& aCaminho) const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_registros.value(aCaminho);
}
QStringList TCatalogoTavlioSimulado::ArquivosZip() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_arquivosZip;
}
QByteArray TCatalogoTavlioSimulado::UltimoZip() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_zip;
}
bool TCatalogoTavlioSimulado::ZipIntegro() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_zipIntegro;
}
int TCatalogoTavlioSimulado::Limpezas() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_limpezas;
}
QByteArray TCatalogoTavlioSimulado::UltimaConfiguracao() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_configuracao;
}
void TCatalogoTavlioSimulado::DefineStatusReset(int aStatus) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_statusReset = aStatus;
}

void RotasTavlioCatalogo(TSimuladorMarketplace& aSimulador, TCatalogoTavlioSimulado& aCatalogo) {
    TCatalogoTavlioSimulado* c = &aCatalogo;
    for (const QByteArray& base : {QByteArray("/api"), QByteArray("/beta/api")}) {
        for (const QString& caminho : CaminhosCatalogoTavlio()) {
            // The captured path has no base, so uploads under "/api" and "/beta/api" land in the
            // same map.
            aSimulador.Rota("POST", base + caminho.toLatin1(), [c, caminho](const RecordedRequest& r, TEstadoSimulado& e) {
                const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
                if (!hashValido(corpo.value(QStringLiteral("hash_restaurante")).toString(), e))
                    return resposta(412, "Restaurante não encontrado");
                if (!corpo.value(QStringLiteral("objeto")).isArray()) return resposta(400, "objeto ausente");
                std::lock_guard<std::mutex> l(c->m_mutex);
                auto& registros = c->m_registros[caminho];
                // Records are stored as the loop goes: when the third has no "id_externo", the
                // answer is 400 but the first two stay. The id must be a JSON string, since a
                // number reads as empty here.
                for (const QJsonValue& v : corpo.value(QStringLiteral("objeto")).toArray()) {
                    const QJsonObject o = v.toObject();
                    if (o.value(QStringLiteral("id_externo")).toString().isEmpty()) return resposta(400, "id_externo ausente");
                    registros.insert(o.value(QStringLiteral("id_externo")).toString(), o);
                }
                return resposta(200, "ok");
            });
        }
        aSimulador.Rota("POST", base + "/restaurantes/edit-configuracao", [c](const RecordedRequest& r, TEstadoSimulado& e) {
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            if (!hashValido(corpo.value(QStringLiteral("hash_restaurante")).toString(), e))
                return resposta(412, "Restaurante não encontrado");
            std::lock_guard<std::mutex> l(c->m_mutex);
            c->m_configuracao = r.body;
            // The establishment search answers what was taken.
            TLojaSimulada& loja = e.Lojas[kTavlio];
            loja.TempoEntrega = corpo.value(QStringLiteral("tempo_entrega")).toString();
            loja.TempoRetirada = corpo.value(QStringLiteral("tempo_retirada")).toString();
            loja.CobrancaFracionada = corpo.value(QStringLiteral("cobranca_fracionada")).toInt();
            // The minimum is read from text: "25.50" becomes 25.5, while a JSON number would give
            // 0.
            loja.ValorMinimo = corpo.value(QStringLiteral("valor_minimo")).toString().toDouble();
            loja.TemValorMinimo = corpo.value(QStringLiteral("tem_valor_minimo")).toInt();
            loja.FazEntrega = corpo.value(QStringLiteral("faz_entrega")).toInt();
            loja.FazRetirada = corpo.value(QStringLiteral("faz_retirada")).toInt();
            // Cleared first, so the sizes sent replace the earlier ones instead of adding to them.
            loja.Fracionados.clear();
            for (const QJsonValue& v : corpo.value(QStringLiteral("quantidade_sabores")).toArray())
                loja.Fracionados.append({v[QStringLiteral("tamanho")].toString(), v[QStringLiteral("quantidade")].toInt()});
            return resposta(202, "ok");
        });
        aSimulador.Rota("POST", base + "/restaurantes/reset-cadastros", [c](const RecordedRequest& r, TEstadoSimulado& e) {
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            if (!hashValido(corpo.value(QStringLiteral("hash_restaurante")).toString(), e))
                return resposta(412, "Restaurante não encontrado");
            std::lock_guard<std::mutex> l(c->m_mutex);
            // Each reset with a valid hash is counted, whatever status it answers. Only 202 clears
            // the records, so another status lets a test play a reset that failed and left them in
            // place. The archive and the settings are not touched.
            ++c->m_limpezas;
            if (c->m_statusReset == 202) c->m_registros.clear();
            return resposta(c->m_statusReset, "ok");
        });
    }
    for (const QByteArray& caminho : {QByteArray("/arquivo-zip/add"), QByteArray("/beta/arquivo-zip/add")}) {
        aSimulador.Rota("POST", caminho, [c](const RecordedRequest& r, TEstadoSimulado& e) {
            // In this route the hash comes as a form part, not in a JSON body.
            QByteArray zipado, hash;
            for (const TParte& p : partes(r)) {
                if (p.nome == "path") zipado = p.conteudo;
                if (p.nome == "hash_restaurante") hash = p.conteudo;
            }
            if (!hashValido(QString::fromUtf8(hash), e)) return resposta(412, "Restaurante não encontrado");
            if (zipado.isEmpty()) return resposta(400, "arquivo ausente");
            // The archive is opened by file name, so the bytes go to a temporary file first. The
            // flush matters because libzip reads the file on its own and would not see bytes still
            // in Qt's buffer. The file is removed when the handler returns.
            QTemporaryFile arquivo;
            if (!arquivo.open() || arquivo.write(zipado) != zipado.size() || !arquivo.flush())
                return resposta(500, "falha ao gravar");
            int erro = 0;
            zip_t* z = zip_open(QFile::encodeName(arquivo.fileName()).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
            if (!z) {
                std::lock_guard<std::mutex> l(c->m_mutex);
                // Only the flag changes here; the archive and names of the last good upload
                // remain.
                c->m_zipIntegro = false;
                return resposta(422, "arquivo inválido");
            }
            QStringList nomes;
            const zip_int64_t n = zip_get_num_entries(z, 0);
            for (zip_int64_t i = 0; i < n; ++i) nomes << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
            // The names belong to the open archive, so they are copied before it is closed.
            // Discarding closes it without writing anything back.
            zip_discard(z);
            std::lock_guard<std::mutex> l(c->m_mutex);
            c->m_zip = zipado;
            c->m_arquivosZip = nomes;
            c->m_zipIntegro = true;
            return resposta(200, "ok");
        });
    }
}

}  // namespace zunfo::test
