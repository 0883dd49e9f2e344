#pragma once
// Tavlio's catalogue routes on the marketplace simulator: the nine uploads keep their records by
// "id_externo" (a repeated upload replaces, never doubles), "/arquivo-zip/add" takes the
// multipart archive and opens it, "/restaurantes/reset-cadastros" wipes everything (202),
// "/restaurantes/edit-configuracao" keeps the store settings sent (202).
// Every route checks "hash_restaurante" against the store's key (412 otherwise).
//
//   TCatalogoTavlioSimulado catalogo;
//   RotasTavlioCatalogo(sim, catalogo);
#include "support/SimuladorMarketplace.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <mutex>

namespace zunfo::test {

class TCatalogoTavlioSimulado {
public:
    // The records of an upload path ("/produtos/add"), by id_externo.
    QMap<QString, QJsonObject> Registros(const QString& aCaminho) const;
    // The names inside the last archive received, and the archive itself.
    QStringList ArquivosZip() const;
    QByteArray UltimoZip() const;
    // Whether the last archive passed libzip's consistency check.
    bool ZipIntegro() const;
    int Limpezas() const;
    // The raw body of the last "/restaurantes/edit-configuracao" taken (202).
    QByteArray UltimaConfiguracao() const;
    // The status the reset route answers (202 unless changed).
    void DefineStatusReset(int aStatus);

private:
    friend void RotasTavlioCatalogo(TSimuladorMarketplace&, TCatalogoTavlioSimulado&);
    mutable std::mutex m_mutex;
    QMap<QString, QMap<QString, QJsonObject>> m_registros;
    QStringList m_arquivosZip;
    QByteArray m_zip;
    bool m_zipIntegro = false;
    int m_limpezas = 0;
    QByteArray m_configuracao;
    int m_statusReset = 202;
};

// The upload paths, in the order the screen sends them.
const QStringList& CaminhosCatalogoTavlio();

void RotasTavlioCatalogo(TSimuladorMarketplace& aSimulador, TCatalogoTavlioSimulado& aCatalogo);

}  // namespace zunfo::test
