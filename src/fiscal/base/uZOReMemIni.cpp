#include "fiscal/base/uZOReMemIni.h"

#include "core/uWin1252.h"
#include "fiscal/base/uZOReException.h"

#include <QFile>
#include <QSaveFile>

namespace zunfo {

namespace {
const QByteArray kBomUtf8("\xEF\xBB\xBF");
}

TZOReMemIniFile::TZOReMemIniFile(const QString& AFileName) : FFileName(AFileName) {
    if (AFileName.isEmpty()) return;
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = f.readAll();
    FUtf8 = bytes.startsWith(kBomUtf8);
    const QString texto = FUtf8 ? QString::fromUtf8(bytes.mid(3)) : Win1252::Decode(bytes);
    SetStrings(texto.split(QLatin1Char('\n')));
}

void TZOReMemIniFile::SetStrings(const QStringList& ALinhas) {
    FSecoes.clear();
    Secao* atual = nullptr;
    for (const QString& bruta : ALinhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))) continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            const QString nome = linha.mid(1, linha.size() - 2).trimmed();
            atual = Buscar(nome);
            if (!atual) {
                FSecoes.push_back({nome, {}});
                atual = &FSecoes.back();
            }
            continue;
        }
        if (!atual) continue;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual <= 0) continue;
        const QString chave = linha.left(igual).trimmed();
        QString valor = linha.mid(igual + 1).trimmed();
        // One pair of enclosing quotes keeps outer blanks (see WriteString).
        if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"')))
            valor = valor.mid(1, valor.size() - 2);
        bool substituido = false;
        for (auto& kv : atual->valores)
            if (kv.first.compare(chave, Qt::CaseInsensitive) == 0) {
                kv.second = valor;
                substituido = true;
                break;
            }
        if (!substituido) atual->valores.emplace_back(chave, valor);
    }
}

QStringList TZOReMemIniFile::GetStrings() const {
    QStringList r;
    for (const Secao& s : FSecoes) {
        r << QLatin1Char('[') + s.nome + QLatin1Char(']');
        for (const auto& kv : s.valores) {
            QString v = kv.second;
            if (v != v.trimmed() || (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))))
                v = QLatin1Char('"') + v + QLatin1Char('"');
            r << kv.first + QLatin1Char('=') + v;
        }
        r << QString();
    }
    return r;
}

void TZOReMemIniFile::UpdateFile() const {
    const QString texto = GetStrings().join(QStringLiteral("\r\n"));
    QSaveFile f(FFileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EZOReException(QStringLiteral("Não foi possível gravar o arquivo: ") + FFileName);
    if (FUtf8)
        f.write(kBomUtf8 + texto.toUtf8());
    else
        f.write(Win1252::Encode(texto));
    if (!f.commit()) throw EZOReException(QStringLiteral("Não foi possível gravar o arquivo: ") + FFileName);
}

TZOReMemIniFile::Secao* TZOReMemIniFile::Buscar(const QString& ASecao) {
    for (Secao& s : FSecoes)
        if (s.nome.compare(ASecao, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

const TZOReMemIniFile::Secao* TZOReMemIniFile::Buscar(const QString& ASecao) const {
    return const_cast<TZOReMemIniFile*>(this)->Buscar(ASecao);
}

bool TZOReMemIniFile::SectionExists(const QString& ASecao) const { return Buscar(ASecao) != nullptr; }

bool TZOReMemIniFile::ValueExists(const QString& ASecao, const QString& AChave) const {
    const Secao* s = Buscar(ASecao);
    if (!s) return false;
    for (const auto& kv : s->valores)
        if (kv.first.compare(AChave, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList TZOReMemIniFile::ReadSections() const {
    QStringList r;
    for (const Secao& s : FSecoes) r << s.nome;
    return r;
}

QStringList TZOReMemIniFile::ReadSection(const QString& ASecao) const {
    QStringList r;
    if (const Secao* s = Buscar(ASecao))
        for (const auto& kv : s->valores) r << kv.first;
    return r;
}

void TZOReMemIniFile::EraseSection(const QString& ASecao) {
    for (auto it = FSecoes.begin(); it != FSecoes.end(); ++it)
        if (it->nome.compare(ASecao, Qt::CaseInsensitive) == 0) {
            FSecoes.erase(it);
            return;
        }
}

QString TZOReMemIniFile::ReadString(const QString& ASecao, const QString& AChave, const QString& APadrao) const {
    if (const Secao* s = Buscar(ASecao))
        for (const auto& kv : s->valores)
            if (kv.first.compare(AChave, Qt::CaseInsensitive) == 0) return kv.second;
    return APadrao;
}

int TZOReMemIniFile::ReadInteger(const QString& ASecao, const QString& AChave, int APadrao) const {
    bool ok = false;
    const int v = ReadString(ASecao, AChave, QString()).toInt(&ok);
    return ok ? v : APadrao;
}

bool TZOReMemIniFile::ReadBool(const QString& ASecao, const QString& AChave, bool APadrao) const {
    const QString v = ReadString(ASecao, AChave, QString());
    if (v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (v == QLatin1String("0") || v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    return APadrao;
}

void TZOReMemIniFile::WriteString(const QString& ASecao, const QString& AChave, const QString& AValor) {
    QString valor = AValor;
    valor.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Secao* s = Buscar(ASecao);
    if (!s) {
        FSecoes.push_back({ASecao, {}});
        s = &FSecoes.back();
    }
    for (auto& kv : s->valores)
        if (kv.first.compare(AChave, Qt::CaseInsensitive) == 0) {
            kv.second = valor;
            return;
        }
    s->valores.emplace_back(AChave, valor);
}

void TZOReMemIniFile::WriteInteger(const QString& ASecao, const QString& AChave, int AValor) {
    WriteString(ASecao, AChave, QString::number(AValor));
}

void TZOReMemIniFile::WriteBool(const QString& ASecao, const QString& AChave, bool AValor) {
    WriteString(ASecao, AChave, AValor ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace zunfo
