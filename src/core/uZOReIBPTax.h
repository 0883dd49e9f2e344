#pragma once
// Reader of the IBPT tax-burden table, the public CSV each state's file comes in: a header
// "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;
// vigenciafim;chave;versao;fonte", ";"-separated rows, Windows-1252 or UTF-8, dates dd/mm/yyyy.
// The data module keeps one; the settings screen replaces it with one it has just loaded.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace zunfo {

struct TLinhaIBPT {
    QString ncm, ex, tabela, descricao;
    double nacional = 0, importado = 0, estadual = 0, municipal = 0;
    QDate inicio, fim;
    QString chave, versao, fonte;
};

class TZOReIBPTax {
public:
    QString ProxyPorta = QStringLiteral("8080");

    // Reads the whole file. A file that cannot be read raises "Arquivo de tabela IBPT não pode
    // ser aberto!"; a row out of the layout raises with its line number; nothing is kept then.
    void AbrirTabela(const QString& arquivo);
    // The rows of a file's contents; raises as AbrirTabela.
    static std::vector<TLinhaIBPT> Le(const QByteArray& dados);

    const std::vector<TLinhaIBPT>& Linhas() const { return m_linhas; }
    QString Arquivo() const { return m_arquivo; }
    // Of the first row: the file's version, key and validity.
    QString Versao() const;
    QString Chave() const;
    QDate VigenciaInicio() const;
    QDate VigenciaFim() const;
    // The row of the code (and exception), or nullptr.
    const TLinhaIBPT* Procura(const QString& ncm, const QString& ex = {}) const;

private:
    QString m_arquivo;
    std::vector<TLinhaIBPT> m_linhas;
};

}  // namespace zunfo
