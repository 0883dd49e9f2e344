#pragma once
// The print queue worker's rules beside the printing service: how a failure is classified,
// the company settings a run reads, the local journal of sent jobs, and the hand-overs to the
// main window (port lock, preview).
//
// A job is never lost, never printed twice and never printed by two workers:
//  - a worker claims a row (its token in reservado_por, committed) and holds a session
//    advisory lock on it before it sends a byte; only a pending, unclaimed row can be claimed;
//  - after the last copy left the driver it appends the job to the journal before it marks the
//    row printed. The record is in the system's file cache at once, so a worker that dies
//    after it keeps it; the committed mark is the durable record, and only when the mark fails
//    is the journal flushed to disk, to apply the lost mark at the next run;
//  - when the next job follows at once, a job's mark goes in the statement that claims the
//    next one (one statement per job); the last job of a run, or one followed by a pause, is
//    marked on its own before the worker waits or stops;
//  - a claim whose advisory lock is free belongs to a worker that died: the next run of the
//    station marks it printed when the journal has it, else counts the interrupted attempt and
//    prints it again in full;
//  - every mark of a worker applies only to its own claim, so the monitor's remove and resend
//    win over a worker still holding the row.
#include <QSet>
#include <QString>
#include <functional>
#include <utility>

namespace zunfo {

class TFilaImpressao {
public:
    TFilaImpressao() = delete;

    // Company settings of a run (the data module's, read when the run starts).
    struct TConfig {
        int FilaUnica = 0;
        int IntervaloImpressoes = 0;  // ms after each job and each busy port
        bool ExibeMsgErroImpressora = false;
        bool ExibeMsgOcupadaImpressora = false;
    };
    static TConfig Config();

    // What a failed attempt means: the alert text and whether the job is given up.
    struct TClassificacao {
        QString Alerta;
        bool Desiste = false;
    };
    static TClassificacao Classifica(const QString& aErro, bool aForcarReimpressao);

    // Points of a job's road where a test stops the worker.
    // MarcaAdiada: the job is out and its mark waits for the next job's claim.
    enum class TPonto { ReservaFeita, ViaEnviada, EnvioRegistrado, MarcaAdiada, ItemMarcado };
    using TGancho = std::function<void(TPonto, int aId)>;
    static TGancho& Gancho();
    static void Passa(TPonto aPonto, int aId);

    // Shows a preview text on the main thread and returns when the operator closed it.
    using TExibePreview = std::function<void(const QString& aTexto)>;
    static TExibePreview& ExibePreview();

    // Told whenever a run takes (true) or frees (false) a printer port's lock; set for the
    // calling thread's runs.
    using TAoTravarPorta = std::function<void(bool emProcessamento, const QString& porta)>;
    static void SetAoTravarPorta(TAoTravarPorta f);
    static void AvisaTrava(bool emProcessamento, const QString& porta);

    // ---- the journal of sent jobs (program folder) ----
    using TEntrada = std::pair<int, QString>;  // job id, claim token
    static QString ArquivoDiario();
    // Appends one job, without waiting for the disk; raises when it could not be written.
    static void RegistraEnviado(int aId, const QString& aReserva);
    // Flushes the journal to disk, for a job whose mark did not reach the database.
    static void GravaDiarioNoDisco();
    // Holds the journal's lock across processes while it lives.
    class TTrava {
    public:
        TTrava();
        ~TTrava();
        TTrava(const TTrava&) = delete;
        TTrava& operator=(const TTrava&) = delete;

    private:
        int m_fd = -1;
    };
    // Callers hold TTrava.
    static QSet<TEntrada> LeDiario();
    static void ReescreveDiario(const QSet<TEntrada>& aEntradas);
};

}  // namespace zunfo
