// The online validation window against a loopback stand-in of the authority's validator
// page: the form is found and posted with the XML byte for byte and the button pressed, the
// answer is shown without its scripts; a page without the field posts nothing; a page that
// never answers stops at the time-out.
#include "core/Dialog.Sistema.h"
#include "fiscal/nfe55/forms/uValidacao.h"
#include "fiscal/nfe55/uValidacaoOnline.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedResponder.h"

#include <QElapsedTimer>
#include <QTextBrowser>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Each field tests one rule of building the form data. The &amp; in __VIEWSTATE must be decoded,
// so dDw&amp;xyz== is sent as dDw&xyz==. The second value is in single quotes because it holds a
// double quote. The unchecked checkbox and the button that was not pressed must stay out of the
// post. The relative action resolves against the page's own address and brings the query x=1.
const QByteArray kPagina = R"(<html><head><script>alert('x')</script></head><body>
<form name="form1" method="post" action="./NFE-VAL.aspx?x=1" id="form1">
<input type="hidden" name="__VIEWSTATE" id="__VIEWSTATE" value="dDw&amp;xyz==" />
<input type="hidden" name="__EVENTVALIDATION" value='abc"d' />
<input type="text" name="txtOutro" value="keep" /><input type="checkbox" name="chkNao" value="1" />
<textarea name="txtxml" id="txtxml" rows="2"></textarea>
<input type="submit" name="btnvalidar" value="Validar" id="btnvalidar" />
<input type="submit" name="btnLimpar" value="Limpar" />
</form></body></html>)";

// Returns the pairs as a list, not a map, so the comparison also catches a wrong order or a
// repeated field.
QList<QPair<QString, QString>> Campos(const QByteArray& corpo) {
    QList<QPair<QString, QString>> r;
    for (const QByteArray& par : corpo.split('&')) {
        // Splitting at the first '=' is enough, since any '=' inside a value arrives as %3D.
        const qsizetype i = par.indexOf('=');
        // Percent decoding leaves '+' as it is, so a space sent as '+' would not match the
        // expected XML; it has to arrive as %20.
        r.append({QUrl::fromPercentEncoding(par.left(i)), QString::fromUtf8(QByteArray::fromPercentEncoding(par.mid(i + 1)))});
    }
    return r;
}

// GoogleTest builds a new fixture for each test, so routes, recorded requests and dialogs never
// carry over from one test to the next.
class Validacao : public ::testing::Test {
protected:
    void SetUp() override { dialogs.AllowNotices(); }
    ScriptedResponder dialogs;
    LoopbackServer servidor;
};

}  // namespace

TEST_F(Validacao, TheFormIsPostedWithTheXmlExactlyAndTheAnswerShownWithoutScripts) {
    servidor.Route("GET", "/NFE/NFE-VAL.aspx", [](const RecordedRequest&) {
        return Reply::With(200, kPagina, {{"Content-Type", "text/html; charset=utf-8"}});
    });
    // Same path as the GET but a different answer, so the result text can only reach the window
    // through the post.
    servidor.Route("POST", "/NFE/NFE-VAL.aspx", [](const RecordedRequest&) {
        return Reply::With(200, "<html><body><script>document.write('x')</script><img src=\"http://example.com/a.png\">"
                                "<p id=\"res\">Resultado: XML validado com sucesso</p></body></html>",
                           {{"Content-Type", "text/html; charset=utf-8"}});
    });
    // The line break, the accented letters, '&', '+' and '%' are the characters that form encoding
    // changes if any step escapes too little or twice.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                       "<infNFe Id=\"NFe1\"><xNome>AÇAÍ &amp; CIA + 100%</xNome></infNFe></NFe>");
    TfrmValidacao f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Validação NF-e OnLine"));
    f.FXML.append(xml);
    f.Endereco = servidor.Url(QStringLiteral("/NFE/NFE-VAL.aspx"));
    f.TempoLimite = 5000;
    f.Valida();
    EXPECT_TRUE(dialogs.Modal().isEmpty()) << dialogs.LastText().toStdString();
    const QList<RecordedRequest> r = servidor.Requests();
    // Stops the test here on a mismatch, because r[1] is read next. The first request is the page,
    // the second the post.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].Query(), QByteArray("x=1")) << "the form's own action";
    const auto campos = Campos(r[1].body);
    // Page order, with the XML in the place of the empty textarea and the pressed button last.
    const QList<QPair<QString, QString>> esperado{{QStringLiteral("__VIEWSTATE"), QStringLiteral("dDw&xyz==")},
                                                  {QStringLiteral("__EVENTVALIDATION"), QStringLiteral("abc\"d")},
                                                  {QStringLiteral("txtOutro"), QStringLiteral("keep")},
                                                  {QStringLiteral("txtxml"), xml},
                                                  {QStringLiteral("btnvalidar"), QStringLiteral("Validar")}};
    EXPECT_EQ(campos, esperado);
    EXPECT_EQ(campos.at(3).second.toUtf8(), xml.toUtf8()) << "byte for byte";
    const QString mostrado = f.Web->toPlainText();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Resultado: XML validado com sucesso"))) << mostrado.toStdString();
    // Checked in the HTML because the plain text would not reveal a script or an image address
    // left in the document.
    EXPECT_FALSE(f.Web->toHtml().contains(QStringLiteral("document.write")));
    EXPECT_FALSE(f.Web->toHtml().contains(QStringLiteral("example.com")));
}

TEST_F(Validacao, APageWithoutTheFieldOrTheButtonPostsNothing) {
    // The first page lacks the XML field, the second the button, the third any form at all; all
    // three must end in the same message.
    for (const QByteArray& pagina :
         {QByteArray("<html><form method=post><input name=txtOutro><input type=submit name=btnvalidar></form></html>"),
          QByteArray("<html><form method=post><textarea name=txtxml></textarea></form></html>"),
          QByteArray("<html>nothing here</html>")}) {
        // A new server for each page keeps the request count at one per pass, while the dialogs
        // belong to the fixture and need clearing.
        LoopbackServer s;
        // The default reply also answers a post, so one sent by mistake would show up in the count
        // below.
        s.SetDefault(Reply::With(200, pagina, {{"Content-Type", "text/html"}}));
        dialogs.Clear();
        TfrmValidacao f;
        f.FXML = QStringLiteral("<NFe/>");
        f.Endereco = s.Url(QStringLiteral("/NFE/NFE-VAL.aspx"));
        f.Valida();
        ASSERT_EQ(dialogs.Modal().size(), 1) << pagina.toStdString();
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("A página do validador de NF-e não possui o campo \"txtxml\" e o botão \"btnvalidar\"."));
        EXPECT_EQ(s.Requests().size(), 1) << "only the page was asked";
    }
}

TEST_F(Validacao, APageThatNeverAnswersStopsAtTheTimeOut) {
    servidor.SetDefault(Reply::Stall());
    TfrmValidacao f;
    f.FXML = QStringLiteral("<NFe/>");
    f.Endereco = servidor.Url(QStringLiteral("/NFE/NFE-VAL.aspx"));
    f.TempoLimite = 700;
    QElapsedTimer t;
    t.start();
    f.Valida();
    // The bound is far above the limit of 700, leaving room for a slow machine while still failing
    // if the call hangs.
    EXPECT_LT(t.elapsed(), 10000);
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("A página do validador de NF-e não pôde ser carregada: ")))
        << dialogs.LastText().toStdString();
    // An address that is no web address is refused before anything is asked.
    dialogs.Clear();
    // The window is reused with its XML still set, so the address is the only thing that changes.
    f.Endereco = QStringLiteral("file:///etc/passwd");
    f.Valida();
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Endereço do validador de NF-e inválido: ")));
}
