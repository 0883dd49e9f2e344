#include "fiscal/base/uZOReGerador.h"

#include "core/uWin1252.h"
#include "fiscal/base/uZOReCampos.h"

#include <QFile>
#include <QRegularExpression>

namespace zunfo {

using namespace ZOReCampos;

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kMarcaCampoFim = QStringLiteral("\u00A8");  // "¨" closes a field marker of the TXT layout

bool ComecaComEntrada(const QString& tag, const QString& lista) {
    const QStringView l(lista), t(tag);
    for (qsizetype i = 0; i < l.size();) {
        qsizetype j = l.indexOf(QLatin1Char('|'), i);
        if (j < 0) j = l.size();
        // Most entries differ from the tag at once.
        if (j > i && j - i <= t.size() && t[0] == l[i] && t.startsWith(l.mid(i, j - i))) return true;
        i = j + 1;
    }
    return false;
}


}  // namespace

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

    if (!ComecaComEntrada(tag, IgnorarTagNivel)) {
        if (!fecha) {
            TagNivel += QLatin1Char('<');
            TagNivel += tag;
            TagNivel += QLatin1Char('>');
        } else {
            const QString nome = tag.mid(1);
            if (nome.startsWith(QLatin1String("det"))) {
                const qsizetype p = TagNivel.indexOf(QLatin1String("<det"));
                if (p >= 0) TagNivel.truncate(p);
            } else {
                const QString marca = QLatin1Char('<') + nome + QLatin1Char('>');
                const qsizetype p = TagNivel.indexOf(marca);
                if (p >= 0) TagNivel.remove(p, marca.size());
            }
        }
    }

    if (Identar && fecha) --Opcoes.NivelIdentacao;
    if (ComecaComEntrada(tag, IgnorarTagIdentacao)) --Opcoes.NivelIdentacao;
    if (!Opcoes.SomenteValidar) {
        if (Opcoes.IdentarXML) ArquivoFormatoXML += Identacao();
        ArquivoFormatoXML += QLatin1Char('<');
        ArquivoFormatoXML += tag;
        ArquivoFormatoXML += QLatin1Char('>');
        if (Opcoes.IdentarXML) ArquivoFormatoXML += kCRLF;
    }
    if (Identar && !fecha) ++Opcoes.NivelIdentacao;
}

void TGerador::wCampo(TZOReTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max,
                      int ocorrencias, const QVariant& valor, const QString& Descricao, bool ParseTextoXML,
                      const QString& Atributo) {
    if (ocorrencias < 0) return;
    const QString id = Trim(ID);
    const QString tag = Prefixo + Trim(TAG);
    const QString atributo = Trim(Atributo);

    const TCampoFormatado campo =
        FormatarCampo(TMotorCampo::Gerador, Tipo, valor, min, max, ocorrencias, Opcoes.DecimalChar,
                      Opcoes.SuprimirDecimais);
    for (const QString& a : campo.alertasImediatos) wAlerta(id, tag, Descricao, a);
    const QString alerta = AlertaDoCampo(campo, ocorrencias, min, 1, valor);
    if (!alerta.isEmpty()) wAlerta(id, tag, Descricao, alerta);

    if (Opcoes.SomenteValidar) return;
    gtCampo(tag, campo.vazio ? QString() : campo.texto);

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
        // Appended piece by piece: no temporary element text.
        if (Opcoes.IdentarXML) ArquivoFormatoXML += Identacao();
        ArquivoFormatoXML.reserve(ArquivoFormatoXML.size() + abertura.size() + texto.size() + tag.size() + 7);
        ArquivoFormatoXML += QLatin1Char('<');
        ArquivoFormatoXML += abertura;
        ArquivoFormatoXML += QLatin1Char('>');
        ArquivoFormatoXML += texto;
        ArquivoFormatoXML += QLatin1String("</");
        ArquivoFormatoXML += tag;
        ArquivoFormatoXML += QLatin1Char('>');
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
