#pragma once
// Putting a downloaded companion program in place: the program, its downloaded copy and its
// previous copy live side by side in the program folder ("Varnek", "Varnek_temp",
// "Varnek_bkp"; the names of Windows installations, "Varnek.exe", are taken as the program's
// name and map to the file installed here). The copy is put in place only when its release
// signature verifies; a copy that fails is deleted and the program stays as it was. The swap is
// two renames; when the second fails the program is renamed back, so the folder always holds a
// working program under its name.
#include <QString>

#include <functional>

namespace zunfo {

class TTrocaPrograma {
public:
    TTrocaPrograma() = delete;

    // "Varnek.exe" or "Varnek" -> "Varnek" (the name a Linux installation uses).
    static QString NomeLocal(const QString& aPrograma);
    // The program's file: the one installed (with or without ".exe"), else the local name.
    static QString Programa(const QString& aPrograma);
    // Beside the program, named like it: "Varnek_temp" ("Varnek_temp.exe" for "Varnek.exe").
    static QString Temporario(const QString& aPrograma);
    static QString Backup(const QString& aPrograma);  // "Varnek_bkp"

    // Verifies a downloaded file with the release signature ("<file>.sig" beside it). A file
    // that fails is deleted with its signature; false with the reason.
    static bool Verifica(const QString& aArquivo, QString* aMotivo = nullptr);

    enum class TResultado {
        SemCopia,   // no downloaded copy: nothing changed
        Trocado,    // the copy is the program now, the old one its backup
        Recusado,   // the copy failed the signature check and was deleted
        Falhou,     // a rename failed; the program is as it was
    };
    // Deletes the backup; when a downloaded copy exists, verifies it and swaps it in.
    static TResultado PoeNoLugar(const QString& aPrograma, QString* aMotivo = nullptr);

    // The file system's rename (tests make it fail). Empty: QFile::rename.
    using TRenomeia = std::function<bool(const QString& de, const QString& para)>;
    static void SetRenomeia(TRenomeia aRenomeia);
    static bool Renomeia(const QString& de, const QString& para);
};

}  // namespace zunfo
