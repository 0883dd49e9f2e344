/*
 * Supplies default values for new categories and units, checks a category's input and resolves its
 * icon file. The checks return a refusal to show, or nothing when the input passes, and write
 * nothing themselves. Icons are known by file name and looked up in the local program folder, so a
 * stored value does not depend on where the program is installed.
 */
#include "registry/uCadastroCategoria.h"

#include "core/uDataSet.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPaths.h"
#include "core/uSessao.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace zunfo::registry {

// Both add-on limits start at -1, a pair that ValidaOpcionais lets through.
QVariantMap TCadastroCategoria::Novo() {
    return {{QStringLiteral("emp_001"), DadosSessao().iEmp},
            {QStringLiteral("usu_001_1"), DadosSessao().iUsuario},
            {QStringLiteral("dat_001_1"), QDateTime::currentDateTime()},
            {QStringLiteral("sit_001"), 4},
            {QStringLiteral("cat_003"), 1},
            {QStringLiteral("b_exibir_icone"), false},
            {QStringLiteral("minimo_opcionais"), -1},
            {QStringLiteral("maximo_opcionais"), -1},
            {QStringLiteral("exibe_touch"), 1},
            {QStringLiteral("exibe_comanda"), 1},
            {QStringLiteral("favorito"), 0},
            {QStringLiteral("nao_fraciona_outra_categoria"), 0}};
}

std::optional<TRecusa> TCadastroCategoria::ValidaDescricao(const QString& descricao, int id, int empresa) {
    if (descricao.trimmed().isEmpty())
        return TRecusa{QStringLiteral("Informe uma Descrição da Categoria !"), QStringLiteral("ALERTA"),
                       QStringLiteral("cat_002"), false};
    // An edited category must not collide with itself, so its id is excluded; a new one has id 0
    // and needs no exclusion.
    if (ExisteRegistro(QStringLiteral("categoria"), {QStringLiteral("emp_001"), QStringLiteral("cat_002")},
                       {empresa, descricao}, id != 0 ? QStringLiteral(" AND cat_001 <> %1").arg(id) : QString()))
        return TRecusa{QStringLiteral("Já existe uma Categoria com essa mesma descrição \"%1\" .").arg(descricao),
                       QStringLiteral("ALERTA"), QStringLiteral("cat_002"), true};
    return std::nullopt;
}

std::optional<TRecusa> TCadastroCategoria::ValidaOpcionais(int minimo, int maximo) {
    // A minimum of 3 with a maximum of 2 fails here and 0 with 0 fails below, while 0 with 2 or -1
    // with -1 passes.
    if (maximo < minimo)
        return TRecusa{QStringLiteral("Mínimo de Opcionais deve ser menor ou igual ao Máximo permitido !"),
                       QStringLiteral("ERRO"), QStringLiteral("maximo_opcionais"), true};
    if (minimo == 0 && maximo == 0)
        return TRecusa{QStringLiteral("Mínimo e Máximo de Opcionais não podem ter valor \"0\" !"), QStringLiteral("ERRO"),
                       QStringLiteral("minimo_opcionais"), true};
    return std::nullopt;
}

bool TCadastroCategoria::IsUsadaEmProdutos(int id, int empresa) {
    return ExisteRegistro(QStringLiteral("materiais"), {QStringLiteral("emp_001"), QStringLiteral("cat_001")},
                          {empresa, id}, QString());
}

QString TCadastroCategoria::PastaIcones() { return Paths::InProgramFolder(QStringLiteral("Imagens/categoria")); }

QStringList TCadastroCategoria::Icones() { return ListaArquivos(PastaIcones() + QStringLiteral("/*.png")); }

QString TCadastroCategoria::NomeIcone(const QString& caminho) {
    // Stations of the original stored Windows paths.
    QString c = caminho;
    // QFileInfo splits at backslashes only on Windows; elsewhere "C:\icones\suco.png" would count
    // as one long name instead of giving "suco.png".
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(c).fileName();
}

QString TCadastroCategoria::CaminhoIcone(const QString& armazenado) {
    const QString nome = NomeIcone(armazenado);
    // Without a stored name there is nothing to look up, and the folder is not read.
    if (nome.isEmpty()) return QString();
    const QDir pasta(PastaIcones());
    // Case is ignored because Windows names may differ in it; the path is built from the name
    // found on disk, so it also opens where case matters.
    for (const QString& f : Icones())
        if (f.compare(nome, Qt::CaseInsensitive) == 0) return pasta.filePath(f);
    return QString();
}

QVariantMap TCadastroUnidade::Novo() {
    return {{QStringLiteral("emp_001"), DadosSessao().iEmp},
            {QStringLiteral("usu_001_1"), DadosSessao().iUsuario},
            {QStringLiteral("dat_001_1"), QDateTime::currentDateTime()},
            {QStringLiteral("sit_001"), 4}};
}

}  // namespace zunfo::registry
