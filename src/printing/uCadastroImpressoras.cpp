/*
 * Keeps the printer table: lists the choices for the forms, creates, changes, copies and deletes
 * rows, and sends test prints. A row belongs to a computer and is known there by its code, so the
 * writes that assign codes work in a transaction that first calls BloqueiaProximoCodigo and then
 * checks the codes in use. Grava saves a whole form record and spreads a new printer to the other
 * stations, while GravaLinha changes single grid cells. Values from both pass through valorColuna,
 * and SQL goes through executa, which turns a database error into EDatabaseError.
 */
#include "printing/uCadastroImpressoras.h"
#include "printing/uImpressaoInterno.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "core/uServicosMenu.h"
#include "platform/report/uRelatorio.h"
#include "platform/uZOReSpooler.h"
#include "printing/uImpressao.h"
#include "printing/uZOReDevicePorta.h"
#include "printing/uZORePosTipos.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>


namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {

// Binds the parameters by position, so their order must follow the question marks in the SQL. Code
// inside a transaction passes its own db, to run on the connection that holds the transaction.
QSqlQuery executa(const QString& sql, const QVariantList& params, QSqlDatabase db = MainDatabase()) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text().trimmed(), q.lastError().nativeErrorCode());
    for (const QVariant& v : params) q.addBindValue(v);
    if (!q.exec()) throw EDatabaseError(q.lastError().text().trimmed(), q.lastError().nativeErrorCode());
    return q;
}

// The query must already stand on a row, so callers call next() first.
QVariantMap linhaDe(const QSqlQuery& q) {
    QVariantMap m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i), q.value(i));
    return m;
}

// Text columns; every other one holds an integer, an empty cell meaning none.
bool isTexto(const QString& coluna) {
    static const QStringList textos = {"nome", "impressora", "porta", "computador", "ip", "tag_corte", "fila_status"};
    return textos.contains(coluna);
}

// Turns a form or grid value into what the column stores. Text is trimmed, and nome is also put in
// upper case: " bar " becomes "BAR". For the other columns " 12 " becomes 12, a blank becomes a
// null of integer type, and "12a" throws.
QVariant valorColuna(const QString& coluna, const QVariant& v) {
    if (isTexto(coluna)) {
        QString t = v.toString().trimmed();
        if (coluna == QLatin1String("nome")) t = t.toUpper();
        return t;
    }
    if (v.isNull() || v.toString().trimmed().isEmpty()) return QVariant(QMetaType::fromType<int>());
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("O valor \"%1\" de %2 não é um número inteiro.").arg(v.toString(), coluna));
    return n;
}

// The columns the printer form writes: all but the key, the computer, the lock and the kept flag.
QStringList colunasFormulario() {
    QStringList c = TCadastroImpressoras::Colunas();
    for (const char* fora : {"id", "computador", "fila_status", "manter_impressao_erro"}) c.removeAll(QLatin1String(fora));
    return c;
}

// The row with id exceto is left out, so a printer being edited does not clash with itself; Grava
// passes 0 for a new one.
bool codigoEmUso(int codigo, const QString& computador, int exceto, QSqlDatabase db = MainDatabase()) {
    QSqlQuery q = executa(QStringLiteral("SELECT 1 FROM impressoras WHERE computador = ? AND codigo = ? AND id <> ?"),
                          {computador, codigo, exceto}, db);
    return q.next();
}

void alerta(const char* texto) { TDialog::Warning(QStringLiteral("ALERTA"), QString::fromUtf8(texto)); }

}  // namespace

const QStringList& TCadastroImpressoras::Colunas() {
    // These names are joined straight into SQL text, so each one must be a real column of
    // impressoras. A column added here also enters the INSERT and UPDATE of Grava and the copy in
    // DoDuplicaImpressoras, unless their exclusion lists name it.
    static const QStringList c = {
        "id", "codigo", "nome", "impressora", "porta", "computador", "bobina", "ip", "visualizar", "protocolo", "colunas",
        "pagina_codigo", "controla_porta", "bytes_count", "bytes_interval", "barra_largura", "barra_altura", "qrcode_tipo",
        "qrcode_largura", "vias", "manter_impressao_erro", "fonte_condensada_departamento", "pular_linha_final",
        "pular_linha_inicio", "timeout", "maximo_tentativas", "emite_beep", "tag_corte", "espaco_linhas",
        "forcar_reimpressao", "redirecionada", "fila_status"};
    return c;
}

const QStringList& TCadastroImpressoras::ColunasGrade() {
    // Also the list of columns GravaLinha agrees to write, not just the ones the grid shows.
    static const QStringList c = {"codigo", "nome", "computador", "impressora", "porta", "protocolo", "pagina_codigo",
                                  "maximo_tentativas", "espaco_linhas", "pular_linha_final", "emite_beep", "tag_corte",
                                  "ip", "redirecionada"};
    return c;
}

QStringList TCadastroImpressoras::NomesProtocolo() {
    QStringList r;
    // The position in the list equals the enum's number, so an index can stand for the stored
    // protocol; sorting the list would break that.
    for (int i = 0; i < kZORePosPrinterModelos; ++i) r << NomeModelo(static_cast<TZORePosPrinterModelo>(i));
    return r;
}

QStringList TCadastroImpressoras::NomesPaginaCodigo() {
    QStringList r;
    for (int i = 0; i < kZORePosPaginasCodigo; ++i) r << NomePaginaCodigo(static_cast<TZORePosPaginaCodigo>(i));
    return r;
}

QStringList TCadastroImpressoras::PortasDisponiveis() {
    QStringList r = Spooler::Impressoras();
    r << TZOReDevicePorta::AcharPortasRAW() << TZOReDevicePorta::AcharPortasUSB() << TZOReDevicePorta::AcharPortasSeriais();
    // Not a port that was found but a pattern, with the printer's address to be filled in.
    r << QStringLiteral("TCP:Ip da Impressora:9100");
    return r;
}

QStringList TCadastroImpressoras::ImpressorasGraficas() {
    // The file printer last: a station without a printer still keeps its prints.
    return Spooler::Impressoras() + TZOReDevicePorta::AcharPortasRAW() +
           QStringList{QLatin1String(Relatorio::kPortaPdf) + QStringLiteral("Impressoes")};
}

QList<TOpcaoLista> TCadastroImpressoras::ListaRedirecionamento() {
    // -1 means no redirection, the same value that NovoRegistro and DoDuplicaImpressoras give.
    QList<TOpcaoLista> r{{QStringLiteral("NENHUMA"), -1}};
    // Joining a null with || gives null, so COALESCE keeps the label: a printer BAR without a
    // computer reads "BAR - ".
    QSqlQuery q = executa(QStringLiteral("SELECT id, COALESCE(nome, '') || ' - ' || COALESCE(computador, '') AS rotulo "
                                         "FROM impressoras WHERE upper(porta) LIKE 'USB:%' ORDER BY rotulo"),
                          {});
    while (q.next()) r << TOpcaoLista{q.value(1).toString(), q.value(0).toInt()};
    return r;
}

QVariantMap TCadastroImpressoras::NovoRegistro() {
    static const std::pair<const char*, QVariant> padroes[] = {
        {"nome", QString()}, {"impressora", QString()}, {"porta", QString()}, {"bobina", 80}, {"ip", QString()},
        {"visualizar", 0}, {"protocolo", 1}, {"colunas", 48}, {"pagina_codigo", 0}, {"controla_porta", 1},
        {"bytes_count", 1024}, {"bytes_interval", 20}, {"barra_largura", 30}, {"barra_altura", 80}, {"qrcode_tipo", 2},
        {"qrcode_largura", 4}, {"vias", 1}, {"manter_impressao_erro", 1}, {"fonte_condensada_departamento", 1},
        {"pular_linha_final", 2}, {"pular_linha_inicio", QVariant()}, {"timeout", 5}, {"maximo_tentativas", 10},
        {"emite_beep", 0}, {"tag_corte", QString()}, {"espaco_linhas", 40}, {"forcar_reimpressao", 1},
        {"redirecionada", -1}, {"fila_status", QString()}};
    QVariantMap m;
    for (const auto& [coluna, valor] : padroes) m.insert(QLatin1String(coluna), valor);
    // Id 0 is what makes Grava insert instead of update.
    m.insert(QStringLiteral("id"), 0);
    // The code is a proposal and reserves nothing; Grava, told so by codigoProposto, may replace
    // it when saving.
    m.insert(QStringLiteral("codigo"), TdmImpressorasLog::doCapturaUltimoCodigoImpressora() + 1);
    m.insert(QStringLiteral("computador"), NomeComputador());
    return m;
}

QVariantMap TCadastroImpressoras::Carrega(int id) {
    QSqlQuery q = executa(QStringLiteral("SELECT * FROM impressoras WHERE id = ?"), {id});
    // An empty map tells the caller that no row has this id.
    return q.next() ? linhaDe(q) : QVariantMap();
}

// Saves the record and returns its id, or 0 after a warning when the name, the code or its
// uniqueness is refused; database errors are thrown. The code actually used is put back in
// registro, and so are the id and, for a new row, the computer once the transaction is committed.
int TCadastroImpressoras::Grava(QVariantMap& registro, bool modoEscpos, bool codigoProposto) {
    if (registro.value(QStringLiteral("nome")).toString().trimmed().isEmpty()) {
        alerta("Informe o NOME da Impressora !");
        return 0;
    }
    bool numero = false;
    int codigo = registro.value(QStringLiteral("codigo")).toString().trimmed().toInt(&numero);
    if (!numero) {
        alerta("Informe o CÓDIGO da Impressora !");
        return 0;
    }
    const int id = registro.value(QStringLiteral("id")).toInt();
    const QString estacao = NomeComputador();
    // An edited printer keeps its own computer, which may be another station, and its code must be
    // unique there; a new one belongs to this station.
    const QString dono = id > 0 ? registro.value(QStringLiteral("computador")).toString() : estacao;
    // A proposed code skips this early check, since it can still be exchanged for a free one
    // further down.
    if (!codigoProposto && codigoEmUso(codigo, dono, id)) {
        alerta("Esse CÓDIGO já está em uso para uma Impressora desse Computador !");
        return 0;
    }
    // The missing graphic printer, like the missing port below, brings a warning but does not stop
    // the save.
    if (!modoEscpos && registro.value(QStringLiteral("impressora")).toString().trimmed().isEmpty())
        alerta("Não foi selecionado uma Impressora Gráfica !");
    if (modoEscpos && registro.value(QStringLiteral("porta")).toString().trimmed().isEmpty())
        alerta("Não foi selecionado uma Impressora ESCPOS !");

    QSqlDatabase db = MainDatabase();
    TTransacao t(db);
    // Called before the codes are read, so that the check and the write that follow belong to one
    // locked step.
    BloqueiaProximoCodigo(QStringLiteral("impressoras"), db);
    if (id == 0 && codigoProposto) {
        // The code the form proposed may have been taken by another station meanwhile.
        QSqlQuery q = executa(QStringLiteral("SELECT COALESCE(MAX(codigo), 0) + 1, bool_or(codigo = ?) FROM impressoras"),
                              {codigo}, db);
        // The search covers all computers: with code 6 proposed, already present somewhere, and 9
        // the highest, the new code is 10. On an empty table bool_or gives null, which reads as
        // false, and the proposal stands.
        if (q.next() && q.value(1).toBool()) codigo = q.value(0).toInt();
    }
    // Checked again inside the transaction, because another station may have taken the code after
    // the first check.
    if (codigoEmUso(codigo, dono, id, db)) {
        // Rolled back before the message, so that the transaction does not stay open while the
        // dialog waits for the user.
        t.Rollback();
        alerta("Esse CÓDIGO já está em uso para uma Impressora desse Computador !");
        return 0;
    }
    registro.insert(QStringLiteral("codigo"), codigo);
    const QStringList colunas = colunasFormulario();
    QVariantList valores;
    // The values follow the order of colunas, which both statements below rely on; whatever is
    // appended later must match the last question mark.
    for (const QString& c : colunas) valores << valorColuna(c, registro.value(c));
    int novoId = id;
    if (id == 0) {
        QStringList marcas;
        // The loop runs one step past the columns to make the mark for computador: 28 form columns
        // give 29 marks.
        for (int i = 0; i <= colunas.size(); ++i) marcas << QStringLiteral("?");
        valores << estacao;
        QSqlQuery q = executa(QStringLiteral("INSERT INTO impressoras (%1, computador) VALUES (%2) RETURNING id")
                                  .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                              valores, db);
        q.next();
        novoId = q.value(0).toInt();
        // Finds the other computers that have printers but none with this code. If the new code is
        // 7 and station B already has a 7 while C has none, only C receives a copy.
        QSqlQuery outras = executa(QStringLiteral("SELECT DISTINCT computador FROM impressoras o WHERE computador <> ? AND "
                                                  "COALESCE(computador, '') <> '' AND NOT EXISTS (SELECT 1 FROM impressoras "
                                                  "i WHERE i.computador = o.computador AND i.codigo = ?) ORDER BY 1"),
                                   {estacao, codigo}, db);
        // The names are collected first, so the inserts into the same table do not run while this
        // result is still being read.
        QStringList destinos;
        while (outras.next()) destinos << outras.value(0).toString();
        for (const QString& d : destinos) DoDuplicaImpressoras(estacao, d, QString::number(codigo), db);
    } else {
        QStringList sets;
        for (const QString& c : colunas) sets << c + QStringLiteral(" = ?");
        // The id comes last, for the mark in the WHERE clause. The computer is not among the
        // columns, so an update never moves a printer to another station.
        valores << id;
        executa(QStringLiteral("UPDATE impressoras SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))), valores, db);
    }
    t.Commit();
    registro.insert(QStringLiteral("id"), novoId);
    if (id == 0) registro.insert(QStringLiteral("computador"), estacao);
    return novoId;
}

// Copies one printer, given by its code as text, to another computer within the caller's
// transaction. The graphic printer is emptied and the redirection set to -1, while fila_status is
// left to the column's default. Nothing is inserted if the origin has no such code, and the caller
// must have made sure that the destination does not have it yet.
void TCadastroImpressoras::DoDuplicaImpressoras(const QString& aComputadorOrigem, const QString& aComputadorDestino,
                                                const QString& aImpressora, QSqlDatabase db) {
    QStringList copiadas = Colunas();
    for (const char* fora : {"id", "redirecionada", "fila_status", "computador", "impressora"}) copiadas.removeAll(QLatin1String(fora));
    const QString lista = copiadas.join(QStringLiteral(", "));
    executa(QStringLiteral("INSERT INTO impressoras (%1, computador, impressora, redirecionada) SELECT %1, ?, '', -1 "
                           "FROM impressoras WHERE computador = ? AND codigo = ?")
                .arg(lista),
            {aComputadorDestino, aComputadorOrigem, aImpressora.toInt()}, db);
}

QList<QVariantMap> TCadastroImpressoras::Linhas() {
    QList<QVariantMap> r;
    QSqlQuery q = executa(QStringLiteral("SELECT * FROM impressoras ORDER BY computador, codigo"), {});
    while (q.next()) r << linhaDe(q);
    return r;
}

// Changes just the given cells of a row. All values are checked before the single UPDATE, so one
// refused value leaves the whole row as it was.
void TCadastroImpressoras::GravaLinha(int id, const QVariantMap& valores) {
    QStringList sets;
    QVariantList params;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        // The key becomes part of the SQL text, so a name outside the grid's list must not get
        // through.
        if (!ColunasGrade().contains(it.key())) continue;
        const QVariant v = valorColuna(it.key(), it.value());
        // 0 and 20 are both accepted; 21, -1 and a blank are refused.
        if (it.key() == QLatin1String("codigo") && (v.isNull() || v.toInt() < 0 || v.toInt() > 20))
            throw Exception(QStringLiteral("O código da impressora deve estar entre 0 e 20."));
        if (it.key() == QLatin1String("maximo_tentativas") && (v.isNull() || v.toInt() < 1))
            throw Exception(QStringLiteral("O máximo de tentativas deve ser pelo menos 1."));
        // A blank is let through here and stored as null, unlike in the two checks above.
        if (it.key() == QLatin1String("emite_beep") && !v.isNull() && v.toInt() != 0 && v.toInt() != 1)
            throw Exception(QStringLiteral("Emite beep aceita somente 0 ou 1."));
        sets << it.key() + QStringLiteral(" = ?");
        params << v;
    }
    // Without columns the SET clause would be empty and the statement invalid.
    if (sets.isEmpty()) return;
    params << id;
    executa(QStringLiteral("UPDATE impressoras SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))), params);
}

void TCadastroImpressoras::Exclui(int id) { executa(QStringLiteral("DELETE FROM impressoras WHERE id = ?"), {id}); }

// Removes every printer of the station. If doAjustaImpressora later finds no row for that computer
// and none to adopt, it creates the default ones again.
void TCadastroImpressoras::ExcluiComputador(const QString& computador) {
    executa(QStringLiteral("DELETE FROM impressoras WHERE computador = ?"), {computador});
}

// A test is printed from the computer where it is started, so a row of another station is refused
// with a message.
bool TCadastroImpressoras::PodeTestar(const QString& computadorDaLinha) {
    if (computadorDaLinha == NomeComputador()) return true;
    TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Esse teste deve ser enviado pelo computador selecionado !"));
    return false;
}

// Chooses the path by mode: ESCPOS needs just the code, the graphic test just the printer and its
// name. The graphic one is testaImpressora, which differs from this method only in its first
// letter.
void TCadastroImpressoras::TestaImpressora(int codigo, const QString& impressoraGrafica, const QString& nome,
                                           bool modoEscpos) {
    if (!modoEscpos) {
        testaImpressora(impressoraGrafica, nome);
        return;
    }
    try {
        // An EAbort ends the test silently, while other Exceptions are shown here and do not reach
        // the caller.
        TImpressaoEscPos::New()->DoImprimeTeste(codigo);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO DE IMPRESSÃO"), e.message());
    }
}

void TCadastroImpressoras::testaImpressora(const QString& impressora, const QString& local) {
    try {
        // The reports are loaded before repTesteImpressao.xml is opened, and the variables are set
        // before Preparar so that the prepared pages can show them.
        CarregaRelatoriosImpressao();
        Relatorio::TRelatorio r;
        r.Carregar(QStringLiteral("repTesteImpressao.xml"));
        r.SetVariavel(QStringLiteral("sImpressora"), impressora);
        r.SetVariavel(QStringLiteral("sImpressoraLocal"), local);
        r.Preparar();
        r.Imprimir(impressora);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TCadastroImpressoras::TestaLinha(int codigo, const QString& computadorDaLinha, bool modoEscpos) {
    if (!PodeTestar(computadorDaLinha)) return;
    if (modoEscpos) {
        // The ESCPOS path does not read the two texts, so they are passed empty.
        TestaImpressora(codigo, QString(), QString(), true);
        return;
    }
    int bobina = 0;
    QString nome, caminho;
    // Takes the printer's path and name from the stored configuration for the code, not from the
    // grid row; a blank path ends the test with a message.
    TdmImpressorasLog::doCapturaConfiguracaoImpressora(QString::number(codigo), bobina, nome, caminho);
    if (caminho.trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não possui impressora configurada no Windows !"));
        return;
    }
    testaImpressora(caminho, nome);
}

// Gives this computer its printers: it first adopts rows without a computer, then creates defaults
// if it still has none. Of several ownerless rows with one code the lowest id is adopted: ids 4
// and 9 with code 2 give the station row 4. The min(id) condition is needed because the statement
// does not see its own changes, so NOT EXISTS alone would let both through. Errors are shown, not
// thrown, and the configured CAIXA code is returned in either case.
QString TCadastroImpressoras::doAjustaImpressora(const QString& computador) {
    try {
        QSqlDatabase db = MainDatabase();
        TTransacao t(db);
        BloqueiaProximoCodigo(QStringLiteral("impressoras"), db);
        // A row without a computer whose code this station already has stays for another one:
        // adopting it would give the station two printers of one code.
        executa(QStringLiteral("UPDATE impressoras o SET computador = ? WHERE COALESCE(o.computador, '') = '' AND NOT "
                               "EXISTS (SELECT 1 FROM impressoras i WHERE i.computador = ? AND i.codigo = o.codigo) AND "
                               "o.id = (SELECT min(x.id) FROM impressoras x WHERE COALESCE(x.computador, '') = '' AND "
                               "x.codigo = o.codigo)"),
                {computador, computador}, db);
        QSqlQuery q = executa(QStringLiteral("SELECT count(*) FROM impressoras WHERE computador = ?"), {computador}, db);
        // Reached after the adoption, so one adopted row is enough to prevent the defaults.
        // Otherwise six printers are made in the order of the list, from CAIXA with code 0 to
        // DELIVERY with code 5; reordering the list would change the codes.
        if (q.next() && q.value(0).toInt() == 0) {
            static const std::pair<const char*, const char*> padroes[] = {
                {"CAIXA", "CAMIMPCAIXA"}, {"BALCÃO", "CAMIMPBALCAO"}, {"COZINHA", "CAMIMPCOZINHA"},
                {"BAR", "CAMIMPCOZINHA2"}, {"EXTRA", "CAMIMPEXTRA"},   {"DELIVERY", "CAMIMPDELIVERY"}};
            int codigo = 0;
            for (const auto& [nome, chave] : padroes) {
                executa(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, bobina, computador) "
                                       "VALUES (?, ?, ?, 80, ?)"),
                        {codigo, QString::fromUtf8(nome), TServicosMenu::LerString(QLatin1String(chave), QString()),
                         computador},
                        db);
                // Code 0 is the CAIXA row, so the setting is pointed at it when the defaults are
                // created; a station that already has printers keeps its setting.
                if (codigo == 0) TConfigIni::GravaString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"));
                ++codigo;
            }
        }
        t.Commit();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO AJUSTAR IMPRESSORAS"), e.message());
    }
    return TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"));
}

// The order of the test matters: dm() is not called until IsDmCriado confirms it, and before that
// the answer is false.
bool TCadastroImpressoras::ModoEscposEmpresa() { return IsDmCriado() && dm().FDadosEmpresa.ModoEscpos; }

// Sorted by code, with just the six fields named in the query; a caller that needs the full record
// gets it from Carrega with the id.
QList<QVariantMap> TCadastroImpressoras::ImpressorasDestaEstacao() {
    QList<QVariantMap> r;
    QSqlQuery q = executa(QStringLiteral("SELECT id, codigo, nome, impressora, porta, ip FROM impressoras WHERE computador = ? "
                                         "ORDER BY codigo"),
                          {NomeComputador()});
    while (q.next()) r << linhaDe(q);
    return r;
}

}  // namespace zunfo
