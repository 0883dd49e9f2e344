// The ".xlsx" side of the spreadsheet writer, over libxlsxwriter in its constant-memory mode
// (rows go to a temporary file as they are finished, so a long export stays small).
#include "platform/uPlanilha.h"
#include "platform/uPlanilhaDestino.h"

#include <QDir>
#include <QHash>

#include <xlsxwriter.h>

namespace zunfo::Planilha::detalhe {
namespace {

class TDestinoXlsx : public IDestino {
public:
    TDestinoXlsx(const QString& arquivo, const QList<TEstiloCelula>& estilos) : m_estilos(estilos) {
        m_tmp = QDir::tempPath().toUtf8();
        lxw_workbook_options opcoes{};
        opcoes.constant_memory = LXW_TRUE;
        opcoes.tmpdir = m_tmp.data();
        opcoes.use_zip64 = LXW_TRUE;
        m_arquivo = QDir::toNativeSeparators(arquivo).toUtf8();
        m_livro = workbook_new_opt(m_arquivo.constData(), &opcoes);
        if (!m_livro) throw EPlanilha(QStringLiteral("Não foi possível criar a planilha %1").arg(arquivo));
    }
    ~TDestinoXlsx() override {
        // Never saved: libxlsxwriter only writes on close, so closing now would leave a file.
        if (m_livro) lxw_workbook_free(m_livro);
    }

    void NovaAba(const QString& nome) override {
        m_folha = workbook_add_worksheet(m_livro, nome.toUtf8().constData());
        if (!m_folha) throw EPlanilha(QStringLiteral("Nome de aba inválido na planilha: %1").arg(nome));
    }

    void Celula(int linha, int coluna, const TCelula& c, int estilo) override {
        lxw_format* f = Formato(estilo);
        lxw_error e = LXW_NO_ERROR;
        switch (c.tipo) {
        case TCelula::Tipo::Numero: e = worksheet_write_number(m_folha, lxw_row_t(linha), lxw_col_t(coluna), c.numero, f); break;
        case TCelula::Tipo::Logico: e = worksheet_write_boolean(m_folha, lxw_row_t(linha), lxw_col_t(coluna), c.logico, f); break;
        case TCelula::Tipo::Texto:
            e = worksheet_write_string(m_folha, lxw_row_t(linha), lxw_col_t(coluna), c.texto.toUtf8().constData(), f);
            break;
        }
        if (e != LXW_NO_ERROR)
            throw EPlanilha(QStringLiteral("Erro ao gravar a célula %1 da linha %2 na planilha: %3")
                                .arg(coluna + 1)
                                .arg(linha + 1)
                                .arg(QString::fromUtf8(lxw_strerror(e))));
    }

    void Larguras(const QList<double>& larguras) override {
        for (qsizetype i = 0; i < larguras.size(); ++i)
            worksheet_set_column(m_folha, lxw_col_t(i), lxw_col_t(i), larguras[i], nullptr);
    }

    void Gravar() override {
        lxw_workbook* livro = m_livro;
        m_livro = nullptr;
        const lxw_error e = workbook_close(livro);
        if (e != LXW_NO_ERROR)
            throw EPlanilha(QStringLiteral("Erro ao gravar a planilha %1: %2")
                                .arg(QString::fromUtf8(m_arquivo), QString::fromUtf8(lxw_strerror(e))));
    }

private:
    lxw_format* Formato(int estilo) {
        if (lxw_format* f = m_formatos.value(estilo)) return f;
        const TEstiloCelula& s = m_estilos.at(estilo);
        lxw_format* f = workbook_add_format(m_livro);
        if (!s.FormatoNumero.isEmpty()) format_set_num_format(f, s.FormatoNumero.toUtf8().constData());
        if (s.Negrito) format_set_bold(f);
        if (s.Fundo) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, 0xD9D9D9);
        }
        if (s.LinhaAcima) format_set_top(f, LXW_BORDER_THIN);
        if (s.LinhaAbaixo) format_set_bottom(f, LXW_BORDER_THIN);
        m_formatos.insert(estilo, f);
        return f;
    }

    const QList<TEstiloCelula>& m_estilos;
    QByteArray m_arquivo, m_tmp;
    lxw_workbook* m_livro = nullptr;
    lxw_worksheet* m_folha = nullptr;
    QHash<int, lxw_format*> m_formatos;
};

}  // namespace

std::unique_ptr<IDestino> NovoDestinoXlsx(const QString& arquivo, const QList<TEstiloCelula>& estilos) {
    return std::make_unique<TDestinoXlsx>(arquivo, estilos);
}

}  // namespace zunfo::Planilha::detalhe
