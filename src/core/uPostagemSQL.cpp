#include "core/uPostagemSQL.h"

#include "core/uMainDatabase.h"

namespace zunfo::Postagem {

namespace {
void atribui(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.SetConnection(MainDatabase());
    q.SetSQL(sql);
    if (valores.size() > q.ParamCount())
        throw EDatabaseError(QStringLiteral("A instrução tem %1 parâmetro(s) e recebeu %2 valor(es)")
                                 .arg(q.ParamCount())
                                 .arg(valores.size()));
    // Texts are never NULL here, as in the original program: an empty note is stored empty.
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        const bool textoNulo = v.typeId() == QMetaType::QString && v.toString().isNull();
        q.SetParamByIndex(i, textoNulo ? QVariant(QStringLiteral("")) : v);
    }
}
}  // namespace

int Executa(const QString& sql, const QVariantList& valores) {
    TQuery q;
    atribui(q, sql, valores);
    return q.ExecSQL();
}

void Abre(TQuery& q, const QString& sql, const QVariantList& valores) {
    atribui(q, sql, valores);
    q.Open();
}

QVariant Valor(const QString& sql, const QVariantList& valores) {
    TQuery q;
    Abre(q, sql, valores);
    if (q.IsEmpty()) return {};
    return q.Fields(0).Value();
}

}  // namespace zunfo::Postagem
