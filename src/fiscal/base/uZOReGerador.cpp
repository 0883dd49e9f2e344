#include "fiscal/base/uZOReGerador.h"

#include "core/uWin1252.h"
#include "fiscal/base/uZOReCampos.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace zunfo {

using namespace ZOReCampos;

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kMarcaCampoFim = QStringLiteral("\u00A8");  // "¨" closes a field marker of the TXT layout

// The pieces appended with one allocation check, the text growing as an append grows it.
void Acrescentar(QString& destino, std::initializer_list<QStringView> partes) {
    qsizetype n = 0;
    for (QStringView p : partes) n += p.size();
    const qsizetype antes = destino.size();
    destino.resize(antes + n);
    QChar* d = destino.data() + antes;
    for (QStringView p : partes) {
        std::copy(p.begin(), p.end(), d);
        d += p.size();
    }
}

// Trim, without a call for the names and identifiers the writers pass already trimmed.
QString Aparado(const QString& s) {
    if (s.isEmpty() || (s.front().unicode() > ' ' && s.back().unicode() > ' ')) return s;
    return Trim(s);
}

// Where "<" + `nome` + ">" begins in `texto`, -1 when it does not.
qsizetype PosicaoMarca(const QString& texto, QStringView nome) {
    const QStringView t(texto);
    for (qsizetype p = t.indexOf(QLatin1Char('<')); p >= 0; p = t.indexOf(QLatin1Char('<'), p + 1))
        if (p + nome.size() + 1 < t.size() && t.mid(p + 1, nome.size()) == nome && t[p + nome.size() + 1] == QLatin1Char('>'))
            return p;
    return -1;
}

}  // namespace

const std::vector<QStringView>& TGerador::TEntradas::De(const QString& l) {
    if (l.constData() == lista.constData() && l.size() == lista.size()) return entradas;
    lista = l;
    entradas.clear();
    for (const QStringView e : QStringView(lista).tokenize(QLatin1Char('|')))
        if (!e.isEmpty()) entradas.push_back(e);
    return entradas;
}

bool TGerador::ComecaComEntrada(const QString& tag, const QString& lista, TEntradas& cache) {
    if (lista.isEmpty() || tag.isEmpty()) return false;
    const QChar primeira = tag[0];
    for (const QStringView e : cache.De(lista))
        if (e[0] == primeira && QStringView(tag).startsWith(e)) return true;
    return false;
}

QString TGerador::Identacao() const {
    return QString(std::max(0, Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao), QLatin1Char(' '));
}

void TGerador::wGrupo(const QString& TAG, const QString& ID, bool Identar) {
    const bool fecha = TAG.startsWith(QLatin1Char('/'));
    const QString tag = Prefixo.isEmpty() ? TAG : fecha ? QLatin1Char('/') + Prefixo + TAG.mid(1) : Prefixo + TAG;
    gtNivel(ID);

    if (!ArquivoFormatoTXT.isEmpty() && (tag.contains(QLatin1String("=\"")) || tag.contains(QLatin1String("= \"")))) {
        const qsizetype branco = tag.indexOf(QLatin1Char(' '));
        const qsizetype igual = tag.indexOf(QLatin1Char('='), branco + 1);
        const qsizetype q1 = tag.indexOf(QLatin1Char('"'));
        const qsizetype q2 = tag.indexOf(QLatin1Char('"'), q1 + 1);
        if (branco >= 0 && igual > branco && q2 > q1)
            gtCampo(tag.mid(branco + 1, igual - branco - 1), tag.mid(q1 + 1, q2 - q1 - 1));
    }

    if (!ComecaComEntrada(tag, IgnorarTagNivel, FEntradasNivel)) {
        if (!fecha) {
            Acrescentar(TagNivel, {u"<", tag, u">"});
        } else {
            const QStringView nome = QStringView(tag).mid(1);
            if (nome.startsWith(QLatin1String("det"))) {
                const qsizetype p = TagNivel.indexOf(QLatin1String("<det"));
                if (p >= 0) TagNivel.truncate(p);
            } else {
                const qsizetype p = PosicaoMarca(TagNivel, nome);
                if (p >= 0) TagNivel.remove(p, nome.size() + 2);
            }
        }
    }

    if (Identar && fecha) --Opcoes.NivelIdentacao;
    if (ComecaComEntrada(tag, IgnorarTagIdentacao, FEntradasIdentacao)) --Opcoes.NivelIdentacao;
    if (!Opcoes.SomenteValidar) {
        if (Opcoes.IdentarXML) ArquivoFormatoXML += Identacao();
        Acrescentar(ArquivoFormatoXML, {u"<", tag, u">"});
        if (Opcoes.IdentarXML) ArquivoFormatoXML += kCRLF;
    }
    if (Identar && !fecha) ++Opcoes.NivelIdentacao;
}

void TGerador::wCampo(TZOReTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max,
                      int ocorrencias, const QVariant& valor, const QString& Descricao, bool ParseTextoXML,
                      const QString& Atributo) {
    if (ocorrencias < 0) return;
    const QString id = Aparado(ID);
    const QString tag = Prefixo.isEmpty() ? Aparado(TAG) : Prefixo + Trim(TAG);
    const QString atributo = Aparado(Atributo);

    const TCampoFormatado campo =
        FormatarCampo(TMotorCampo::Gerador, Tipo, valor, min, max, ocorrencias, Opcoes.DecimalChar,
                      Opcoes.SuprimirDecimais);
    for (const QString& a : campo.alertasImediatos) wAlerta(id, tag, Descricao, a);
    const QString alerta = AlertaDoCampo(campo, ocorrencias, min, 1, valor);
    if (!alerta.isEmpty()) wAlerta(id, tag, Descricao, alerta);

    if (Opcoes.SomenteValidar) return;
    if (!ArquivoFormatoTXT.isEmpty()) gtCampo(tag, campo.vazio ? QString() : campo.texto);

    const QString abertura = atributo.isEmpty() ? tag : tag + QLatin1Char(' ') + atributo;
    const auto fechamentoVazio = [&] {
        return Opcoes.TagVaziaNoFormatoResumido ? QStringLiteral("/>") : QStringLiteral("></") + tag + QLatin1Char('>');
    };
    if (ocorrencias == 1 && campo.vazio) {
        // The indented form leaves the attribute out.
        if (Opcoes.IdentarXML)
            ArquivoFormatoXML += Identacao() + QLatin1Char('<') + tag + fechamentoVazio() + kCRLF;
        else
            ArquivoFormatoXML += QLatin1Char('<') + abertura + fechamentoVazio();
    } else if (ocorrencias == 1 || !campo.vazio) {
        const QString texto = ParseTextoXML ? FiltrarTexto(campo.texto, {Opcoes.RetirarAcentos, Opcoes.RetirarEspacos,
                                                                         true, Opcoes.QuebraLinha})
                                            : campo.texto;
        // No temporary element text.
        if (Opcoes.IdentarXML) ArquivoFormatoXML += Identacao();
        Acrescentar(ArquivoFormatoXML, {u"<", abertura, u">", texto, u"</", tag, u">"});
        if (Opcoes.IdentarXML) ArquivoFormatoXML += kCRLF;
    }
}

void TGerador::wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio,
                             bool PreencheZeros) {
    const TCNPJCPF d = PrepararCNPJCPF(SomenteDigitos(Trim(CNPJCPF)), obrigatorio, PreencheZeros);
    const QString tag = d.cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
    const QString& id = d.cnpj ? ID1 : ID2;
    wCampo(tcStr, id, tag, 0, d.cnpj ? 14 : 11, obrigatorio ? 1 : 0, d.numero, tag);
    if (d.digitosInvalidos) wAlerta(id, tag, tag, QStringLiteral("Conteúdo inválido"));
    if (d.tamanhoInvalido)
        wAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                QStringLiteral("Conteúdo inválido"));
}

void TGerador::wCampoDocumento(const QString& ID, const QString& numero, const QString& tag, int tamanho,
                               int cPais, bool obrigatorio, const QString& descricao, bool valido) {
    if (cPais != 1058) {
        wCampo(tcStr, ID, tag, 0, 0, 1, QString());
        return;
    }
    wCampo(tcEsp, ID, tag, tamanho, tamanho, obrigatorio ? 1 : 0, numero, descricao);
    if (!valido) wAlerta(ID, tag, descricao, QStringLiteral("Conteúdo inválido"));
}

void TGerador::wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio) {
    const QString numero = SomenteDigitos(Trim(CNPJ));
    wCampoDocumento(ID, numero, QStringLiteral("CNPJ"), 14, cPais, obrigatorio, QStringLiteral("CNPJ(MF)"),
                    ValidarCNPJ(numero));
}

void TGerador::wCampoCPF(const QString& ID, const QString& CPF, int cPais, bool obrigatorio) {
    const QString numero = SomenteDigitos(Trim(CPF));
    wCampoDocumento(ID, numero, QStringLiteral("CPF"), 11, cPais, obrigatorio, QStringLiteral("CPF"),
                    ValidarCPF(numero));
}

void TGerador::wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta) {
    if (Trim(Alerta).isEmpty()) return;
    ListaDeAlertas << FormatarAlerta(Opcoes.FormatoAlerta, &TagNivel, ID, TAG, Alerta, Descricao);
}

void TGerador::wTexto(const QString& Texto) { ArquivoFormatoXML += Texto; }

bool TGerador::SalvarArquivo(const QString& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao) {
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(CaminhoArquivo, f.errorString()));
    const QString& texto = FormatoGravacao == fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT;
    const QByteArray bytes = Win1252::Encode(texto + kCRLF);
    if (f.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(CaminhoArquivo, f.errorString()));
    return true;
}

// ---- TXT output ------------------------------------------------------------------------------

void TGerador::gtNivel(const QString& ID) {
    IDNivel = MaiusculasAscii(ID);
    if (ID.isEmpty() || LayoutArquivoTXT.isEmpty()) return;
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    for (const QString& linha : LayoutArquivoTXT)
        if (MaiusculasAscii(linha).contains(marca)) ArquivoFormatoTXT += linha + QLatin1Char('\r');
}

void TGerador::gtCampo(const QString& Tag, const QString& ConteudoProcessado) {
    if (ArquivoFormatoTXT.isEmpty()) return;
    const QString registro = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    const QString campo = QLatin1Char('|') + MaiusculasAscii(Trim(Tag)) + kMarcaCampoFim;
    QStringList linhas = ArquivoFormatoTXT.split(QLatin1Char('\r'));
    for (QString& linha : linhas) {
        const QString up = MaiusculasAscii(linha);
        if (!up.contains(registro)) continue;
        const qsizetype p = up.indexOf(campo);
        if (p >= 0) linha.replace(p, campo.size(), QLatin1Char('|') + ConteudoProcessado);
    }
    ArquivoFormatoTXT = linhas.join(QLatin1Char('\r'));
}

void TGerador::gtAjustarRegistros(const QString& ID) {
    static const QRegularExpression marcaCampo(QStringLiteral("\\|[^|\u00A8]*\u00A8"));
    QStringList saida;
    const QStringList linhas = ArquivoFormatoTXT.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    for (QString linha : linhas) {
        // A record that received no field stays out.
        if (LayoutArquivoTXT.contains(linha) && linha.contains(marcaCampo)) continue;
        const qsizetype pid = linha.indexOf(QLatin1String("^ID^"));
        if (pid > 0) linha.replace(pid, 4, ID);
        linha.replace(marcaCampo, QStringLiteral("|"));
        linha = Trim(linha.mid(linha.indexOf(QLatin1Char('>')) + 1));
        const qsizetype barra = linha.indexOf(QLatin1Char('|'));
        const QString registro = barra >= 0 ? linha.left(barra) : linha;
        if (registro.size() > 2 && registro.compare(QLatin1String("NOTA FISCAL"), Qt::CaseInsensitive) != 0 &&
            registro.back().isLetter())
            linha[registro.size() - 1] = registro.back().toLower();
        saida << linha;
    }
    ArquivoFormatoTXT = saida.isEmpty() ? QString() : saida.join(kCRLF) + kCRLF;
}

}  // namespace zunfo
