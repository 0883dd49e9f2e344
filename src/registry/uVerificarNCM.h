#pragma once
// The NCM check: the company's products whose NCM is missing from the IBPT table, the notice
// with the table's validity, and the replace of one NCM by another in every product of the
// company that has it. No widgets.
#include <QList>
#include <QString>

#include <optional>

namespace zunfo::registry {

struct TNcmInexistente {
    int Id = 0;
    QString Descricao;
    QString Ncm;
};

class TVerificarNCM {
public:
    TVerificarNCM() = delete;

    // Products with an NCM (not null, not blank) that ibpt does not hold, ordered by NCM.
    static QList<TNcmInexistente> Lista(int empresa);
    // The notice above the list, with "IBPT Vigente até: " when the table has a validity.
    static QString Aviso();
    static constexpr const char* TextoVazio = "Não encontramos NCMs inexistentes na tabela IBPT";

    // The typed NCM without its points and blanks around it.
    static QString NormalizaNovo(const QString& digitado);
    // The refusal of a new NCM (already normalised), none when it can be stored.
    static std::optional<QString> Recusa(const QString& novo);
    static QString Pergunta(const QString& antigo, const QString& novo);
    // Every product of the company with the old NCM takes the new one; the rows changed.
    static int Substitui(const QString& antigo, const QString& novo, int empresa);
};

}  // namespace zunfo::registry
