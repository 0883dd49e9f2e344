/*
 * Exports the products marked for the scale as a fixed-width text file. doEnviaCargaBalanca checks
 * the folder and model settings, doItensCarga reads the products, and GravaArquivo picks the line
 * builder for the model and writes the result. Errors raised on the way end as one dialog, except
 * the silent abort, which passes through to the caller.
 */
#include "sales/uCargaBalanca.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uSessao.h"
#include "core/uWin1252.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {

// Zero-fills on the left: 42 at width 6 gives 000042. Negative values are written as zero, because
// a minus sign would break the numeric column.
QByteArray numero(long long v, int largura) {
    return QByteArray::number(v < 0 ? 0 : v).rightJustified(largura, '0', true);
}

// Cutting by characters before encoding is enough to hold the width, since Windows-1252 uses one
// byte per character.
QByteArray texto(const QString& t, int largura) {
    return Win1252::Encode(t.left(largura)).leftJustified(largura, ' ', true);
}

}  // namespace

// Each line is 114 bytes plus CR LF, so a change in one width shifts the columns after it. A price
// of 12.50 becomes 1250 cents and is written 001250. A 30-character description puts 25 characters
// in the first field and 5 in the second, padded with 20 spaces; text past 50 characters is
// dropped.
QByteArray TCargaBalanca::LinhaToledoMGV(const TItemCargaBalanca& it) {
    const QString d = it.Descricao.trimmed();
    return numero(it.Setor, 2) + QByteArray(it.PorPeso ? "0" : "1") + numero(it.Codigo, 6) +
           numero(MoneyCents(it.Preco), 6) + numero(it.Validade, 3) + texto(d.left(25), 25) + texto(d.mid(25), 25) +
           numero(0, 6) + numero(0, 4) + numero(0, 6) + QByteArray(it.Validade > 0 ? "1" : "0") + "1" + numero(0, 4) +
           numero(0, 12) + numero(0, 11) + "0" + "\r\n";
}

// Each line is 39 bytes plus CR LF; the same 12.50 is written 0001250 here, as the price column
// has seven digits.
QByteArray TCargaBalanca::LinhaFilizola(const TItemCargaBalanca& it) {
    return numero(it.Codigo, 6) + QByteArray(it.PorPeso ? "P" : "U") + texto(it.Descricao.trimmed(), 22) +
           numero(MoneyCents(it.Preco), 7) + numero(it.Validade, 3) + "\r\n";
}

QString TCargaBalanca::GravaArquivo(TModelo aModelo, const QString& aPasta, const std::vector<TItemCargaBalanca>& aItens) {
    QString nome;
    QByteArray (*linha)(const TItemCargaBalanca&) = nullptr;
    switch (aModelo) {
    case TModelo::Toledo:
        nome = QStringLiteral("ITENSMGV.TXT");
        linha = &LinhaToledoMGV;
        break;
    case TModelo::Filizola:
        nome = QStringLiteral("CADTXT.TXT");
        linha = &LinhaFilizola;
        break;
    case TModelo::Urano:
        // Raised before the folder is created, so an unsupported model leaves nothing on disk.
        throw Exception(QStringLiteral("Modelo da Balança sem layout de carga nesta versão !"));
    }
    if (!QDir().mkpath(aPasta)) throw Exception(QStringLiteral("Não foi possível criar o diretório ") + aPasta);
    const QString caminho = QDir(aPasta).filePath(nome);
    QByteArray conteudo;
    for (const TItemCargaBalanca& it : aItens) conteudo += linha(it);
    QFile f(caminho);
    // Truncate replaces the previous load as a whole. flush() is part of the test because write()
    // may only fill the buffer, and a full disk would show up only when the data is pushed out.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size() || !f.flush())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") +
                        f.errorString());
    return caminho;
}

std::vector<TItemCargaBalanca> TCargaBalanca::doItensCarga() {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT mat_004, mat_003, mat_008, u.uni_003, prazo_validade FROM materiais m INNER JOIN "
                            "unidades u ON m.uni_001 = u.uni_001\r\nWHERE b_exporta_peso_balanca = true AND m.sit_001 = 4 "
                            "AND m.emp_001 = u.emp_001 AND m.emp_001 = :emp ORDER BY m.mat_004"));
    q.SetParam(QStringLiteral("emp"), DadosSessao().iEmp);
    q.Open();
    std::vector<TItemCargaBalanca> itens;
    while (!q.Eof()) {
        TItemCargaBalanca it;
        // Fields are read by position, so the order of the SELECT columns and these indexes must
        // change together.
        const QString codigo = q.Fields(0).AsString().trimmed();
        bool ok = false;
        it.Codigo = codigo.toInt(&ok);
        // One bad code stops the whole load rather than skipping the product; " 000123 " is
        // accepted as 123.
        if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(codigo));
        it.Descricao = q.Fields(1).AsString();
        it.Preco = q.Fields(2).AsFloat();
        const QString unidade = q.Fields(3).AsString().trimmed().toUpper();
        // Compared after trimming and upper-casing, so "kg " counts as weight, while other units
        // are exported as sold by unit.
        it.PorPeso = unidade == QLatin1String("KG") || unidade == QLatin1String("GR");
        it.Validade = q.Fields(4).AsInteger();
        itens.push_back(it);
        q.Next();
    }
    return itens;
}

void TCargaBalanca::doEnviaCargaBalanca() {
    const QString secao = QStringLiteral("BALANCA");
    const QString pasta = TConfigIni::LeString(secao, QStringLiteral("CAMINHO_EXPORTACAO"), QString()).trimmed();
    if (pasta.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Diretório de gravação não informado !"));
        return;
    }
    const int modelo = TConfigIni::LeInteger(secao, QStringLiteral("MODELO_BALANCA"), -1);
    if (modelo < 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Modelo da Balança não informado !"));
        return;
    }
    try {
        // Keeps the cast below within the enum; GravaArquivo relies on that, as its switch has no
        // default and linha would stay null.
        if (modelo > 2) throw Exception(QStringLiteral("Modelo da Balança desconhecido: %1").arg(modelo));
        // The products are read before GravaArquivo starts, so a failed query or bad code leaves
        // the earlier file untouched.
        GravaArquivo(static_cast<TModelo>(modelo), pasta, doItensCarga());
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Arquivo gerado com sucesso !\r\n") + pasta);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo
