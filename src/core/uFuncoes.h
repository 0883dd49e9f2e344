#pragma once
// Free routines of the shared posting unit that many screens use: the station name, document
// numbers, arrays and lists, alignment, folders, small message boxes and the SAT log. No state.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <initializer_list>
#include <type_traits>

namespace zunfo {

class TDataSet;

// The key of every per-station row: THelperSystem::doNomeComputador (the setting or the
// upper-case host name, at most 15 characters); empty when the system cannot tell it.
QString NomeComputador();

// First IPv4 address of the host as "a.b.c.d" ("localhost" resolves this computer's own name);
// empty when the name does not resolve.
QString IPDoComputador(const QString& host);
// Every IPv4 address ("a.b.c.d") of this computer's interfaces that are up and not the
// loopback, in the order the system gives them.
QStringList EnderecosIPv4();

// Check digits by the public modulus-11 rules, punctuation ignored: a CPF's 11 digits; a
// CNPJ's 14 characters, the first twelve digits or capital letters (the alphanumeric CNPJ).
bool ValidaCPF(const QString& cpf);
bool ValidaCNPJ(const QString& cnpj);

QString SoNumeros(const QString& texto);
bool IsVazio(const QString& texto);
// Optional leading blanks, optional sign, decimal digits or "$"/"0x" hexadecimal, 32 bits.
bool IsInteiro(const QString& texto);
QString IntToStrDef(int valor, const QString& padrao);
// The decimal integer of the text (blanks around allowed); EConvertError "'<texto>' não é um
// valor inteiro válido" otherwise.
int StrToInt(const QString& texto);

// Pads `texto` to `largura` with the first character of `preenchimento` (a blank when it is
// empty): "E" text first, "D" fill first, "C" half the fill (rounded down) before. Any other
// letter, or a text already that long, comes back unchanged.
QString Alinha(const QString& texto, const QString& alinhamento, int largura, const QString& preenchimento);

QStringList ArrayString(std::initializer_list<QString> valores);
QList<int> ArrayInteiro(std::initializer_list<int> valores);

// One value of ArrayVariant: numbers, Booleans, characters, texts and variants keep their value;
// pointers and other kinds stay unassigned. Types of later units (money) add an overload.
template <typename T>
QVariant ParaVariant(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, QVariant>) {
        return v;
    } else if constexpr (std::is_same_v<U, bool>) {
        return QVariant(v);
    } else if constexpr (std::is_same_v<U, char>) {
        return QVariant(QString(QChar::fromLatin1(v)));
    } else if constexpr (std::is_same_v<U, QChar> || std::is_same_v<U, char16_t>) {
        return QVariant(QString(QChar(v)));
    } else if constexpr (std::is_enum_v<U>) {
        return QVariant();
    } else if constexpr (std::is_integral_v<U>) {
        if constexpr (sizeof(U) <= 4 && std::is_signed_v<U>)
            return QVariant(static_cast<int>(v));
        else
            return QVariant(static_cast<qint64>(v));
    } else if constexpr (std::is_floating_point_v<U>) {
        return QVariant(static_cast<double>(v));
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
        return QVariant(QString::fromUtf8(v));
    } else if constexpr (std::is_pointer_v<std::decay_t<T>>) {
        return QVariant();
    } else if constexpr (std::is_constructible_v<QVariant, const U&>) {
        return QVariant(v);
    } else {
        return QVariant();
    }
}

template <typename... T>
QVariantList ArrayVariant(const T&... valores) {
    return QVariantList{ParaVariant(valores)...};
}

void CopiaArrayInteiro(const QList<int>& origem, QList<int>& destino);
void CopiaArrayString(const QStringList& origem, QStringList& destino);
bool IsValorNoArray(int valor, const QList<int>& array);
bool IsValorNaLista(int valor, std::initializer_list<int> lista);
// The numbers joined by the separator, trimmed.
QString ArrayParaTexto(const QList<int>& array, const QString& separador);
// The lines joined by CR LF when `quebraLinha`, else by the separator, trimmed.
QString ListaParaTexto(const QStringList& lista, bool quebraLinha, const QString& separador);

// Names (without folder) of the regular files matching a path with wildcards, by name, letter
// case ignored as on the original's file system. A relative path is under the program folder.
QStringList ListaArquivos(const QString& mascara);
// The path with a trailing separator; one that already ends with "/" or "\" is unchanged.
QString IncluiBarra(const QString& caminho);
// Creates the folder and its parents (a relative one under the program folder); raises
// "Diretório "%s" não encontrado." when it still does not exist.
void ForcaDiretorio(const QString& caminho);

// Diagnostic rendering of raw device answers: printable characters each followed by a blank,
// any other as "#" + its code + a blank (the quotes and the backquote among them).
QString TextoCodigos(const QString& texto);

// Rewrites a value through an edit mask: each "9" takes the next digit of the value, the other
// characters of the mask are copied; it stops at a "9" left without a digit. The mask's own
// settings after ";" are not part of it. Without a mask only the digits remain.
QString AplicaMascara(const QString& valor, const QString& mascara);
// While the dataset is being edited or inserted, rewrites the field's value through its mask.
void AplicaMascaraCampo(TDataSet& dataSet, const QString& campo, const QString& mascara);

// Yes/No question box ("Sim", "Não") with the question icon: `botaoPadrao` 1 makes No the default
// button, anything else Yes. True on Yes.
bool Confirma(const QString& mensagem, const QString& titulo, int botaoPadrao);
// Plain message box with an OK button.
void Mensagem(const QString& texto);
// Ends the application's event loop.
void FinalizaAplicacao();

// Appends "dd/mm/yyyy hh:mm:ss" + two blanks + the operation padded to 30 + the text to
// pasta + "ServerSAT_ddmmyyyy.log" (folder and file created when missing), in Windows-1252
// like the other logs.
void doGravaLogServerSAT(const QString& pasta, const QString& operacao, const QString& texto);

}  // namespace zunfo
