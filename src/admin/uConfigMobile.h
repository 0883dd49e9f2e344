#pragma once
// The waiter app's establishment-wide settings: the one row of config_mobile, read into the
// settings screen's controls and written back from them, and the QR codes of the browser
// applications' addresses.
#include "admin/uConfiguracaoDados.h"

#include <QSqlDatabase>
#include <QVector>

namespace zunfo::admin {

class TConfigMobile {
public:
    TConfigMobile() = delete;
    // The row into the controls; without a row the defaults. Raises "Erro ao Carregar
    // Configurações: " + line break + the reason.
    static void doCarregaConfiguracoesMobile(TValores& v, QSqlDatabase db);
    // Updates the row, or inserts it under the fixed key, so two first saves at once still
    // leave one row. Raises "Erro ao Gravar Configurações: " + line break + the reason.
    static void doGavaConfiguracoesMobile(const TValores& v, QSqlDatabase db);
    static constexpr int IdFixo = 1;
};

// A QR code as its modules (true = dark), N x N.
struct TMatrizQr {
    int n = 0;
    QVector<bool> modulos;
    bool Escuro(int x, int y) const { return modulos[y * n + x]; }
};
// Raises zunfo::Exception when the text cannot be encoded.
TMatrizQr CodificaQr(const QString& texto);
// The side of the drawn square: N x scale, the scale AWidth / N when AWidth < N, else AHeight / N.
int LadoQr(int largura, int altura, int n);

}  // namespace zunfo::admin
