#include "fiscal/base/uZOReLeitor.h"

#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReSignature.h"

#include <QHash>
#include <QTextStream>

namespace zunfo {

using namespace ZOReCampos;

namespace {

constexpr int kNiveis = 11;

QString MaiusculasAscii(const QString& s) {
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

const QHash<QString, QChar>& NomesReferencia() {
    static const QHash<QString, QChar> nomes = [] {
        QHash<QString, QChar> h{{QStringLiteral("nbsp"), QLatin1Char(' ')},   {QStringLiteral("amp"), QLatin1Char('&')},
                                {QStringLiteral("lt"), QLatin1Char('<')},     {QStringLiteral("gt"), QLatin1Char('>')},
                                {QStringLiteral("quot"), QLatin1Char('"')},   {QStringLiteral("cent"), QChar(0xA2)},
                                {QStringLiteral("pound"), QChar(0xA3)},       {QStringLiteral("yen"), QChar(0xA5)},
                                {QStringLiteral("euro"), QChar(0x20AC)},      {QStringLiteral("copy"), QChar(0xA9)},
                                {QStringLiteral("reg"), QChar(0xAE)}};
        struct Acento {
            const char* sufixo;
            const char* vogais;
        };
        // Accented vowels by HTML name; the letter and its composed character come from NFC.
        const Acento acentos[] = {{"grave", "AEIOU"}, {"acute", "AEIOU"}, {"circ", "AEIOU"},
                                  {"uml", "AEIOU"},   {"tilde", "AO"},    {"cedil", "C"}};
        const QHash<QString, char16_t> marcas{{QStringLiteral("grave"), 0x0300}, {QStringLiteral("acute"), 0x0301},
                                             {QStringLiteral("circ"), 0x0302},  {QStringLiteral("uml"), 0x0308},
                                             {QStringLiteral("tilde"), 0x0303}, {QStringLiteral("cedil"), 0x0327}};
        for (const Acento& a : acentos) {
            const QString sufixo = QLatin1String(a.sufixo);
            for (const char* v = a.vogais; *v; ++v) {
                for (QChar letra : {QChar::fromLatin1(*v), QChar::fromLatin1(*v).toLower()}) {
                    const QString composto =
                        (QString(letra) + QChar(marcas.value(sufixo))).normalized(QString::NormalizationForm_C);
                    h.insert(QString(letra) + sufixo, composto.at(0));
                }
            }
        }
        return h;
    }();
    return nomes;
}

// Decodes "&...;" references in one pass; what cannot be decoded stays as it is.
QString DecodificarReferencias(const QString& s, bool todosOsNomes) {
    if (!s.contains(QLatin1Char('&'))) return s;
    static const QHash<QString, QChar> basicos{{QStringLiteral("amp"), QLatin1Char('&')},
                                               {QStringLiteral("lt"), QLatin1Char('<')},
                                               {QStringLiteral("gt"), QLatin1Char('>')},
                                               {QStringLiteral("quot"), QLatin1Char('"')}};
    QString r;
    r.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i] != QLatin1Char('&')) {
            r += s[i++];
            continue;
        }
        const qsizetype fim = s.indexOf(QLatin1Char(';'), i + 1);
        if (fim < 0) {
            r += s.mid(i);
            break;
        }
        const QString ref = s.mid(i + 1, fim - i - 1);
        QString decodificado;
        if (ref.startsWith(QLatin1Char('#')) && ref.size() > 1) {
            const bool hex = ref[1] == QLatin1Char('x') || ref[1] == QLatin1Char('X');
            bool ok = false;
            const uint cp = hex ? ref.mid(2).toUInt(&ok, 16) : ref.mid(1).toUInt(&ok, 10);
            const bool aceito = todosOsNomes || hex || cp == 39;
            if (ok && aceito && cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                const char32_t c = cp;
                decodificado = QString::fromUcs4(&c, 1);
            }
        } else {
            const auto& tabela = todosOsNomes ? NomesReferencia() : basicos;
            const auto it = tabela.constFind(ref);
            if (it != tabela.constEnd()) decodificado = *it;
        }
        if (decodificado.isEmpty()) {
            r += s[i++];
        } else {
            r += decodificado;
            i = fim + 1;
        }
    }
    return r;
}

QVariant LerTexto(TZOReTipoCampo tipo, const QString& tag, const QString& t, bool floatIsIntString) {
    const bool vazio = t.isEmpty();
    switch (tipo) {
        case tcStr: return DecodificarReferencias(t, true);
        case tcEsp: return t;
        case tcInt: return static_cast<int>(LerInteiro(t, false));
        case tcInt64: return LerInteiro(t, true);
        case tcDat:
            return vazio ? DataZero() : MontaData(ParteNumerica(t, 1, 4), ParteNumerica(t, 6, 2), ParteNumerica(t, 9, 2));
        case tcDatCFe:
            return vazio ? DataZero() : MontaData(ParteNumerica(t, 1, 4), ParteNumerica(t, 5, 2), ParteNumerica(t, 7, 2));
        case tcDatVcto:
            return vazio ? DataZero() : MontaData(ParteNumerica(t, 7, 4), ParteNumerica(t, 4, 2), ParteNumerica(t, 1, 2));
        case tcDatBol:
            return vazio ? DataZero() : MontaData(ParteNumerica(t, 5, 4), ParteNumerica(t, 3, 2), ParteNumerica(t, 1, 2));
        case tcDatHor: {
            if (vazio) return DataHoraZero();
            QDate d;
            int ph = 12;  // where the hours start
            if (t.contains(QLatin1Char('/'))) {
                d = MontaData(ParteNumerica(t, 7, 4), ParteNumerica(t, 4, 2), ParteNumerica(t, 1, 2));
                const QString c11 = t.mid(10, 1);
                if (c11 != QLatin1String("T") && c11 != QLatin1String(" ")) ph = 11;
            } else {
                d = MontaData(ParteNumerica(t, 1, 4), ParteNumerica(t, 6, 2), ParteNumerica(t, 9, 2));
            }
            return QDateTime(d, MontaHora(ParteNumerica(t, ph, 2, true), ParteNumerica(t, ph + 3, 2, true),
                                          ParteNumerica(t, ph + 6, 2, true)));
        }
        case tcDatHorCFe:
            if (vazio) return DataHoraZero();
            return QDateTime(MontaData(ParteNumerica(t, 1, 4), ParteNumerica(t, 5, 2), ParteNumerica(t, 7, 2)),
                             MontaHora(ParteNumerica(t, 9, 2, true), ParteNumerica(t, 11, 2, true),
                                       ParteNumerica(t, 13, 2, true)));
        case tcHor:
            return vazio ? QTime(0, 0)
                         : MontaHora(ParteNumerica(t, 1, 2), ParteNumerica(t, 4, 2), ParteNumerica(t, 7, 2, true));
        case tcHorCFe:
            return vazio ? QTime(0, 0)
                         : MontaHora(ParteNumerica(t, 1, 2), ParteNumerica(t, 3, 2), ParteNumerica(t, 5, 2, true));
        case tcDe1: case tcDe2: case tcDe3: case tcDe4: case tcDe5: case tcDe6: case tcDe7: case tcDe8:
        case tcDe10:
            return LerDecimal(t, CasasDecimais(tipo), floatIsIntString);
        default:
            throw Exception(QStringLiteral("Tag <") + tag + QStringLiteral("> com conteúdo inválido. ") + t);
    }
}

}  // namespace

// ---- TLeitor ---------------------------------------------------------------------------------

TLeitor::TLeitor() {
    for (int i = 0; i < kNiveis; ++i) Nivel << QString();
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo) {
    Arquivo = CarregarLinhas(CaminhoArquivo, false);
    return true;
}

bool TLeitor::CarregarArquivo(QTextStream& Stream) {
    Arquivo = Stream.readAll();
    return true;
}

QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item) {
    if (nivel < 1 || nivel >= kNiveis)
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(nivel));
    Nivel[0] = Arquivo;
    const QString inicio = Trim(TagInicio);
    const QString fimNome = Trim(TagFim).isEmpty() ? inicio : Trim(TagFim);
    const QString fechamento = QStringLiteral("</") + fimNome + QLatin1Char('>');
    const QString fechamentoNs = QStringLiteral("</") + fimNome + QLatin1Char(':');
    Grupo.clear();
    QString texto = Nivel[nivel - 1];

    // Skip the items before the one asked for.
    for (int i = 1; i < item; ++i) {
        const qsizetype p = texto.indexOf(fechamento);
        texto = p < 0 ? QString() : texto.mid(p + fechamento.size());
    }

    qsizetype p = texto.indexOf(fechamento);
    if (p < 0) p = texto.indexOf(fechamentoNs);
    texto = p >= 0 ? texto.left(p + fechamento.size() + 1) : texto.left(fechamento.size() + 1);

    qsizetype ini = texto.indexOf(QLatin1Char('<') + inicio + QLatin1Char('>'));
    if (ini < 0) ini = texto.indexOf(QLatin1Char('<') + inicio + QLatin1Char(' '));
    if (ini < 0) ini = texto.indexOf(QLatin1Char('<') + inicio + QLatin1Char(':'));

    QString resultado;
    if (ini >= 0) {
        qsizetype fim = texto.indexOf(fechamento, ini);
        if (fim < 0) fim = texto.indexOf(fechamentoNs, ini);
        if (fim >= 0) resultado = TrimRight(texto.mid(ini, fim + fechamento.size() - ini));
    }
    // An empty result also clears the level, so a deeper cut never reads a stale group.
    Nivel[nivel] = resultado;
    Grupo = resultado;
    return resultado;
}

QVariant TLeitor::rCampo(TZOReTipoCampo Tipo, const QString& TAG, const QString& TAGparada) {
    const QString tag = MaiusculasAscii(Trim(TAG));
    const QString grupo = MaiusculasAscii(Grupo);
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    // 1-based positions, 0 for none, so "before" compares as the layouts' readers expect.
    const qsizetype ini = grupo.indexOf(abre) + 1;
    qsizetype fim;
    const QString parada = MaiusculasAscii(Trim(TAGparada));
    if (!parada.isEmpty()) {
        fim = grupo.indexOf(QLatin1Char('<') + parada + QLatin1Char('>')) + 1;
        if (fim == 0) fim = ini;
    } else {
        fim = grupo.indexOf(fecha) + 1;
    }

    QString texto;
    if (fim >= ini) {
        qsizetype inicioTexto = -1;  // 0-based
        if (ini > 0)
            inicioTexto = ini - 1 + abre.size();
        else if (fim > 1)
            inicioTexto = grupo.lastIndexOf(QLatin1Char('>'), fim - 2) + 1;  // start tag with attributes
        const qsizetype fimTexto = grupo.indexOf(fecha);
        if (inicioTexto > 0 && fimTexto >= inicioTexto) texto = Trim(Grupo.mid(inicioTexto, fimTexto - inicioTexto));
    }
    return LerTexto(Tipo, tag, texto, FloatIsIntString);
}

QString TLeitor::rCampoCNPJCPF(const QString& TAGparada) {
    const QString cnpj = rCampo(tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    if (!Trim(cnpj).isEmpty()) return cnpj;
    return rCampo(tcStr, QStringLiteral("CPF"), TAGparada).toString();
}

QVariant TLeitor::rAtributo(const QString& Atributo, const QString& Tag) {
    const QString nome = Trim(Atributo);
    const QString tag = Trim(Tag);
    if (nome.isEmpty()) return QString();

    QString achado;
    auto localizar = [&](qsizetype de) {
        if (nome.endsWith(QLatin1Char('='))) {
            achado = nome;
            return Grupo.indexOf(nome, de);
        }
        achado = nome + QLatin1Char('=');
        qsizetype p = Grupo.indexOf(achado, de);
        if (p < 0) {
            achado = nome + QLatin1Char(' ');
            p = Grupo.indexOf(achado, de);
        }
        return p;
    };
    qsizetype p = localizar(0);
    if (!tag.isEmpty()) {
        const qsizetype pt = Grupo.indexOf(tag);
        if (pt >= 0 && p < pt) p = localizar(pt);
    }
    if (p < 0) return QString();

    const QString resto = Trim(Grupo.mid(p + achado.size()));
    const qsizetype aspas = resto.indexOf(QLatin1Char('"'));
    const qsizetype apostrofo = resto.indexOf(QLatin1Char('\''));
    qsizetype q1;
    QChar aspa;
    if (aspas >= 0 && (apostrofo < 0 || aspas < apostrofo)) {
        q1 = aspas;
        aspa = QLatin1Char('"');
    } else if (apostrofo >= 0) {
        q1 = apostrofo;
        aspa = QLatin1Char('\'');
    } else {
        return QString();
    }
    const QString depois = Trim(resto.mid(q1 + 1));
    const qsizetype q2 = depois.indexOf(aspa);
    if (q2 <= 0) return QString();
    QString valor = depois.left(q2);
    if (valor.contains(QLatin1String("<![CDATA["))) {
        valor.remove(QLatin1String("<![CDATA["));
        valor.remove(QLatin1String("]]>"));
    } else {
        valor = DecodificarReferencias(valor, false);
    }
    return Trim(valor);
}

int TLeitor::PosLast(const QString& SubStr, const QString& S) {
    if (SubStr.isEmpty()) return 0;
    return static_cast<int>(S.lastIndexOf(SubStr) + 1);
}

void TLeitor::GroupStore() { Group << Grupo; }

void TLeitor::GroupRestore(bool ARemoveLast) {
    if (Group.isEmpty()) {
        Grupo = Arquivo;
        return;
    }
    Grupo = Group.last();
    if (ARemoveLast) Group.removeLast();
}

// ---- TSignature ------------------------------------------------------------------------------

void TSignature::Clear() {
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}

void TSignature::Assign(const TSignature* Source) {
    if (!Source) throw Exception(QStringLiteral("Cannot assign a nil to a TSignature"));
    URI = Source->URI;
    DigestValue = Source->DigestValue;
    SignatureValue = Source->SignatureValue;
    X509Certificate = Source->X509Certificate;
}

bool TSignature::GerarXML() {
    using namespace XmlDSig;
    const QString c14n = QLatin1String(kC14N);
    const QString transformC14N = QStringLiteral("Transform Algorithm=\"") + c14n + QLatin1Char('"');
    Gerador.ArquivoFormatoXML.clear();
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    Gerador.IgnorarTagIdentacao = QStringLiteral("|Reference URI|SignatureMethod|") + transformC14N +
                                  QStringLiteral("|/Transforms|/Reference|");

    Gerador.wGrupo(QStringLiteral("Signature xmlns=\"%1\"").arg(QLatin1String(kNamespace)), QStringLiteral("XS01"));
    Gerador.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
    Gerador.wGrupo(QStringLiteral("CanonicalizationMethod Algorithm=\"%1\"/").arg(c14n), QStringLiteral("XS03"));
    Gerador.wGrupo(QStringLiteral("SignatureMethod Algorithm=\"%1\"/").arg(QLatin1String(kRsaSha1)), QStringLiteral("XS05"));
    Gerador.wGrupo(QStringLiteral("Reference URI=\"") + URI + QLatin1Char('"'), QStringLiteral("XS07"));
    Gerador.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
    Gerador.wGrupo(QStringLiteral("Transform Algorithm=\"%1\"/").arg(QLatin1String(kEnveloped)), QStringLiteral("SX12"));
    Gerador.wGrupo(transformC14N + QLatin1Char('/'), QStringLiteral("SX12"));
    Gerador.wGrupo(QStringLiteral("/Transforms"));
    Gerador.wGrupo(QStringLiteral("DigestMethod Algorithm=\"%1\"/").arg(QLatin1String(kSha1)), QStringLiteral("XS15"));
    Gerador.wCampo(tcStr, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1, DigestValue,
                   QStringLiteral("Digest Value"), false);
    Gerador.wGrupo(QStringLiteral("/Reference"));
    Gerador.wGrupo(QStringLiteral("/SignedInfo"));
    Gerador.wCampo(tcStr, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1, SignatureValue,
                   QStringLiteral("Signature Value"), false);
    Gerador.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
    Gerador.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
    Gerador.wCampo(tcStr, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1, X509Certificate,
                   QStringLiteral("X509 Certificate"), false);
    Gerador.wGrupo(QStringLiteral("/X509Data"));
    Gerador.wGrupo(QStringLiteral("/KeyInfo"));
    Gerador.wGrupo(QStringLiteral("/Signature"));
    return Gerador.ListaDeAlertas.isEmpty();
}

}  // namespace zunfo
