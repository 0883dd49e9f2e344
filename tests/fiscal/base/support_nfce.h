/*
 * Builds the document by joining three pieces of XML: the identification and issuer, one det block
 * per item, and the totals with payment, free text and QR code. The item loop also adds up the
 * prices, and that sum feeds both the totals and the payment, so they agree for any item count.
 */
#pragma once
// An NFC-e (layout 4.00) of a restaurant sale that the official schema accepts once signed:
// the document text without its Signature. Header-only, so the benchmarks use it too.
#include <QString>

namespace zunfo::test {

// The key of the sample: SP, March 2024, CNPJ 11.222.333/0001-81, model 65, series 1, number 123.
inline constexpr const char* kChaveNFCe = "35240311222333000181650010000001231123456705";

// textoAdicional goes into infCpl without XML escaping, so it must already be valid element
// content. With zero items there is no det block and the total is 0.00.
inline QString NFCeDeTeste(int itens = 20,
                           const QString& textoAdicional = QStringLiteral("OBRIGADO PELA PREFERENCIA")) {
    const QString chave = QString::fromLatin1(kChaveNFCe);
    QString det;
    int total = 0;
    for (int i = 1; i <= itens; ++i) {
        // Item 1 costs 11 and item 2 costs 12; the default 20 items add up to 410, written as
        // 410.00.
        const int v = 10 + i;
        total += v;
        const QString valor = QString::number(v) + QStringLiteral(".00");
        det += QStringLiteral(
                   "<det nItem=\"%1\"><prod><cProd>%1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRATO %1</xProd>"
                   "<NCM>21069090</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>%2</vUnCom>"
                   "<vProd>%2</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib>"
                   "<vUnTrib>%2</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMSSN102><orig>0</orig>"
                   "<CSOSN>102</CSOSN></ICMSSN102></ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS>"
                   "<COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>")
                   .arg(i)
                   .arg(valor);
    }
    const QString vNF = QString::number(total) + QStringLiteral(".00");
    // The zero fields form two groups because vProd stands between them in ICMSTot, where the
    // schema fixes the order of the elements.
    QString zeros;
    for (const char* t : {"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vST", "vFCPST", "vFCPSTRet"})
        zeros += QStringLiteral("<%1>0.00</%1>").arg(QLatin1String(t));
    QString zeros2;
    for (const char* t : {"vFrete", "vSeg", "vDesc", "vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS", "vOutro"})
        zeros2 += QStringLiteral("<%1>0.00</%1>").arg(QLatin1String(t));
    // Only Id, cDV and the QR code follow kChaveNFCe. The state, month, CNPJ, model, series,
    // number, tpEmis and cNF are typed into this text, so a new key needs them changed too. The
    // last arg() call fills all its markers at once, so a "%1" inside textoAdicional stays as it
    // is.
    return QStringLiteral(
               "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe%1\"><ide>"
               "<cUF>35</cUF><cNF>12345670</cNF><natOp>VENDA</natOp><mod>65</mod><serie>1</serie><nNF>123</nNF>"
               "<dhEmi>2024-03-15T12:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
               "<tpImp>4</tpImp><tpEmis>1</tpEmis><cDV>%2</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe>"
               "<indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi><verProc>ZUNFO 1.0</verProc></ide>"
               "<emit><CNPJ>11222333000181</CNPJ><xNome>EMPRESA TESTE LTDA</xNome><enderEmit>"
               "<xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"
               "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
               "</enderEmit><IE>110042490114</IE><CRT>1</CRT></emit>")
               .arg(chave, chave.right(1)) +
           det +
           QStringLiteral(
               "<total><ICMSTot>%1<vProd>%2</vProd>%3<vNF>%2</vNF></ICMSTot></total>"
               "<transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag><vPag>%2</vPag>"
               "</detPag></pag><infAdic><infCpl>%4</infCpl></infAdic></infNFe><infNFeSupl><qrCode>"
               "<![CDATA[https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=%5|2|2|1|"
               "0123456789ABCDEF0123456789ABCDEF01234567]]></qrCode>"
               "<urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta</urlChave>"
               "</infNFeSupl></NFe>")
               .arg(zeros, vNF, zeros2, textoAdicional, chave);
}

}  // namespace zunfo::test
