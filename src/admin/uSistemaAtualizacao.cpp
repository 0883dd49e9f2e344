#include "admin/uSistemaAtualizacao.h"

#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uIniFile.h"
#include "core/uPaths.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace zunfo {

std::unique_ptr<TSistemaAtualizacao> TSistemaAtualizacao::New(TSistema aSistema) {
    return std::unique_ptr<TSistemaAtualizacao>(new TSistemaAtualizacao(aSistema));
}

TSistemaAtualizacao::TSistemaAtualizacao(TSistema aSistema) : m_sistema(aSistema) {}

void TSistemaAtualizacao::reporta(const QString& texto) const {
    if (OnReport) {
        OnReport(texto);
        return;
    }
    Helper::Log::THelperLog::doGravaLog(QStringLiteral("atualizacao.txt"), QStringLiteral("atualizacao"), texto, true);
}

void TSistemaAtualizacao::CopiarDLLsParaDestino() {
    namespace fs = std::filesystem;
    try {
        const QString destino = Paths::ProgramFolder();
        const QString origem = QDir(destino).filePath(QStringLiteral("DLLs_temp"));
        if (!QFileInfo(origem).isDir()) return;
        const QFileInfoList arquivos = QDir(origem).entryInfoList(QDir::Files | QDir::Hidden);
        if (arquivos.isEmpty()) return;
        for (const QFileInfo& a : arquivos) {
            const fs::path de = a.absoluteFilePath().toStdString();
            const fs::path para = QDir(destino).filePath(a.fileName()).toStdString();
            std::error_code ec;
            fs::rename(de, para, ec);  // replaces the old file, also while a process has it open
            if (ec) {
                ec.clear();
                fs::copy_file(de, para, fs::copy_options::overwrite_existing, ec);
                if (ec) throw Exception(QStringLiteral("%1: %2").arg(a.fileName(), QString::fromStdString(ec.message())));
                fs::remove(de, ec);
            }
        }
        if (!QDir(origem).removeRecursively()) throw Exception(QStringLiteral("não foi possível apagar %1").arg(origem));
        const TIniFile servidor(QDir(destino).filePath(QStringLiteral("VersaoServidor.ini")));
        TIniFile local(QDir(destino).filePath(QStringLiteral("VersaoLocal.ini")));
        local.WriteString(QStringLiteral("DLL"), QStringLiteral("VERSAO"),
                          servidor.ReadString(QStringLiteral("DLL"), QStringLiteral("VERSAO"), QString()));
    } catch (const Exception& e) {
        reporta(QStringLiteral("[CopiarDLLsParaDestino] ") + e.message());
    } catch (const std::exception& e) {
        reporta(QStringLiteral("[CopiarDLLsParaDestino] ") + QString::fromLocal8Bit(e.what()));
    }
}

bool TSistemaAtualizacao::ExistemAtualizacoesPendentes(bool aBaixarIni) {
    m_pendente = false;
    return m_pendente;
}

void TSistemaAtualizacao::SetVersaoBanco(const QString& Value) { m_versaoBanco = Value; }

}  // namespace zunfo
