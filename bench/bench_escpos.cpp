// links: zunfo_printing
// Tag decoding and the whole print pipeline (code page, line breaks, tags, send) for a
// typical kitchen order and a long receipt with its QR code, on the Epson and Bematech sets.
#include "printing/uZORePaginaCodigo.h"
#include "printing/uZORePosPrinter.h"

#include <QStringList>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

// Builds two tagged texts, a kitchen order and a long receipt, and times them at two depths. The
// decoding cases convert the text once before the loop and measure the tag processor alone, while
// the printing cases hand the raw text to the printer in each pass. Both go through a driver whose
// send hook takes the bytes in place of a device. Each text is built on first use and then shared
// by the cases. This one starts with 4 entries, grows by two per dish to 56 with 26 dishes, and
// ends at 60 with the closing four.
QString PedidoCozinha() {
    QStringList l;
    l << "</zera></ce><e><n>COZINHA</n></e>"
      << "</ae>Pedido: <n>1234</n>   Mesa: <e>12</e>   Garçom: João"
      << "Emissão: 15/01/2026 12:00:00"
      << "</linha_dupla>";
    for (int i = 0; l.size() < 56; ++i) {
        l << QStringLiteral("<e><n>%1 x PIZZA CALABRESA GRANDE %2</n></e>").arg(i % 3 + 1).arg(i);
        l << "<c>   - sem cebola, borda de catupiry, bem passada</c>";
    }
    l << "</linha_simples>" << "<ce>Observação: entregar junto com as bebidas</ce>" << "</pular_linhas>"
      << "</corte_total>";
    return l.join(QLatin1Char('\n'));
}

// Always comes to 300 entries: 5 of heading, 133 items of two entries each up to 271, 14 of
// closing text up to 285, line feeds up to 299, and the cut with the drawer tag last.
QString Recibo() {
    QStringList l;
    l << "</zera></ce><e><n>ZUNFO PIZZARIA E RESTAURANTE</n></e>"
      << "<ce>Rua das Flores, 123 - Centro - São Paulo/SP</ce>"
      << "<ce>CNPJ 12.345.678/0001-90  IE 123.456.789.110</ce>"
      << "</linha_dupla>"
      << "<c><ae>CÓDIGO DESCRIÇÃO           QTD UN   VL UNIT   VL TOTAL</ae></c>";
    for (int i = 0; l.size() < 270; ++i) {
        // The code is padded with zeros to six digits, so item 12 prints 000012.
        l << QStringLiteral("<c><ae>%1 PIZZA MEIA CALABRESA MEIA MUÇARELA %2</ae></c>").arg(i, 6, 10, QLatin1Char('0')).arg(i);
        // The quantity runs from 1 to 4 and repeats. Item 2 gives 3 units and 137.70, with a
        // point, because this form of arg() does not use the locale.
        l << QStringLiteral("<c><ad>%1 UN x 45,90 = %2</ad></c>").arg(i % 4 + 1).arg((i % 4 + 1) * 45.9, 0, 'f', 2);
    }
    l << "</linha_simples>"
      << "<n><ae>QTD. TOTAL DE ITENS</ae></n>" << "<ad>135</ad>"
      << "<e><n><ad>VALOR TOTAL R$ 6.196,50</ad></n></e>"
      << "<ae>FORMA DE PAGAMENTO</ae>" << "<ad>Cartão de Crédito 6.196,50</ad>"
      << "</linha_simples>"
      << "<ce>Consulte pela Chave de Acesso em</ce>"
      << "<ce>www.fazenda.sp.gov.br/nfce/consulta</ce>"
      << "<c><ce>3526 0112 3456 7800 0190 6500 1000 0012 3410 0001 2345</ce></c>"
      << "</ce><qrcode_tipo>2</qrcode_tipo><qrcode_largura>4</qrcode_largura><qrcode_error>0</qrcode_error>"
      << "<qrcode>https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
         "ConsultaQRCode.aspx?p=35260112345678000190650010000012341000012345|2|2|1|"
         "3F1A9C7E5B2D4F6A8C0E1B3D5F7A9C1E3B5D7F9A</qrcode>"
      << "</ae><ean13>7891000123456</ean13>"
      << "<ce>Tributos Totais Incidentes (Lei Federal 12.741/2012): R$ 1.234,56</ce>";
    while (l.size() < 299) l << "</lf>";
    l << "</corte_total><abre_gaveta>1</abre_gaveta>";
    return l.join(QLatin1Char('\n'));
}

// The job as the pipeline hands it to the tag processor: converted, line breaks done.
QByteArray Preparado(const QString& job) {
    return ZORePaginaCodigo::Converter(ZORePaginaCodigo::DoSistema(job), TZORePosPaginaCodigo::pc850);
}

struct Driver {
    TZORePosPrinter p;
    explicit Driver(TZORePosPrinterModelo m) {
        // The null port: the bytes stop at OnEnviarStringDevice, no device is opened.
        p.SetPorta(QStringLiteral("NULL"));
        p.SetModelo(m);
        // Reading the pointer through DoNotOptimize keeps the compiler from dropping the work that
        // built the bytes; tratado tells the printer that they have been dealt with.
        p.OnEnviarStringDevice = [](const QByteArray& d, bool& tratado) {
            benchmark::DoNotOptimize(d.constData());
            tratado = true;
        };
        // Comes last, so the printer is activated with its port, model and send hook already in
        // place.
        p.Ativar();
    }
};

void Decodificar(benchmark::State& state, const QString& job, TZORePosPrinterModelo m) {
    Driver d(m);
    const QByteArray texto = Preparado(job);
    for (auto _ : state) {
        QByteArray r = d.p.TagProcessor().DecodificarTagsFormatacao(texto);
        benchmark::DoNotOptimize(r.constData());
    }
    // The rate is counted on the converted input, not on the longer or shorter output of the
    // decoding.
    state.SetBytesProcessed(int64_t(state.iterations()) * texto.size());
}

void Imprimir(benchmark::State& state, const QString& job, TZORePosPrinterModelo m) {
    Driver d(m);
    for (auto _ : state) d.p.Imprimir(job, false, true, true, 1);
    // The size of a QString is in UTF-16 units, so this rate counts characters of the job and not
    // bytes sent.
    state.SetBytesProcessed(int64_t(state.iterations()) * job.size());
}

// The static is filled on the first call, which happens while the arguments are prepared and so
// before any timing loop. The reference stays valid until the program ends.
const QString& Pedido() {
    static const QString s = PedidoCozinha();
    return s;
}
const QString& ReciboLongo() {
    static const QString s = Recibo();
    return s;
}

void BM_DecodificarPedidoCozinha60(benchmark::State& s) { Decodificar(s, Pedido(), TZORePosPrinterModelo::ppEscPosEpson); }
void BM_ImprimirPedidoCozinha60(benchmark::State& s) { Imprimir(s, Pedido(), TZORePosPrinterModelo::ppEscPosEpson); }
void BM_DecodificarRecibo300QrCode(benchmark::State& s) { Decodificar(s, ReciboLongo(), TZORePosPrinterModelo::ppEscPosEpson); }
void BM_ImprimirRecibo300QrCode(benchmark::State& s) { Imprimir(s, ReciboLongo(), TZORePosPrinterModelo::ppEscPosEpson); }
// Prints the same receipt as the Epson case, so the two figures differ by the printer model alone.
void BM_ImprimirRecibo300QrCodeBematech(benchmark::State& s) {
    Imprimir(s, ReciboLongo(), TZORePosPrinterModelo::ppEscBematech);
}

}  // namespace

// The cases run in the order they are registered here, unless a filter on the command line leaves
// some out.
BENCHMARK(BM_DecodificarPedidoCozinha60);
BENCHMARK(BM_ImprimirPedidoCozinha60);
BENCHMARK(BM_DecodificarRecibo300QrCode);
BENCHMARK(BM_ImprimirRecibo300QrCode);
BENCHMARK(BM_ImprimirRecibo300QrCodeBematech);
BENCHMARK_MAIN();
