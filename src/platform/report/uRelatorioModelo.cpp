/*
 * Turns the XML text of a report template into a TModelo, or throws ERelatorio with the template's
 * origin, a line number and the reason. Ler creates a TLeitor, whose methods descend the element
 * tree recursively, all pulling from one shared stream reader, and fill the model as they go.
 * Dataset names met on the way are kept with their line and checked only after the whole document
 * is read, so a band may use a dataset declared further down. Texts are cut into pieces by
 * CortarTexto during that same pass. The TModelo methods give the paper size and look up datasets,
 * which the loading checks also rely on.
 */
#include "platform/report/uRelatorioModelo.h"

#include "platform/report/uRelatorio.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace zunfo::Relatorio::Modelo {

namespace {

// The comparison in LerRelatorio is exact, so raising this number makes templates that still carry
// the old one fail to load.
constexpr int kVersaoAtual = 1;

// Each element method starts with m_xml on its start tag and must leave it on the matching end
// tag, because the parent's readNextStartElement loop continues from there. Attributes belong to
// the current token, so they have to be read before the reader moves on to children or text. An
// instance serves one document, since the reader and the noted names are not reset.
class TLeitor {
public:
    TLeitor(const QByteArray& xml, const QString& origem) : m_xml(xml), m_origem(origem) {}

    // LerRelatorio consumes the whole root element, so this loop itself sees only what stands
    // before and after it. The model is built through m_m and handed out as pointer to const, so
    // it is fixed once loaded.
    std::shared_ptr<const TModelo> Ler() {
        auto m = std::make_shared<TModelo>();
        m_m = m.get();
        bool raiz = false;
        while (!m_xml.atEnd()) {
            const auto t = m_xml.readNext();
            // A DOCTYPE comes before the root, so it is refused before any element is read.
            if (t == QXmlStreamReader::DTD)
                Erro(QStringLiteral("o modelo não pode declarar DOCTYPE nem entidades"));
            if (t == QXmlStreamReader::EntityReference)
                Erro(QStringLiteral("o modelo não pode usar entidades (&%1;)").arg(m_xml.name().toString()));
            if (t == QXmlStreamReader::StartElement) {
                if (raiz || m_xml.name() != u"relatorio")
                    Erro(QStringLiteral("o elemento raiz deve ser <relatorio>"));
                raiz = true;
                LerRelatorio();
            }
        }
        // The nested methods mostly do not look at reader errors: readNextStartElement just
        // returns false, their loops end, and control falls back to here. Without this check a
        // file broken halfway could pass as a shorter template.
        if (m_xml.hasError()) Erro(QStringLiteral("não é um XML válido: %1").arg(m_xml.errorString()));
        if (!raiz) Erro(QStringLiteral("o modelo está vazio"));
        Validar();
        return m;
    }

private:
    // Reports the line where the reader stands now, so it suits problems found while reading.
    // Being noreturn, it also lets a method such as Logico end on it without a return value.
    [[noreturn]] void Erro(const QString& motivo) {
        throw ERelatorio(QStringLiteral("Modelo de relatório \"%1\" inválido (linha %2): %3")
                             .arg(m_origem)
                             .arg(m_xml.lineNumber())
                             .arg(motivo));
    }

    // A missing attribute reads as an empty string, the same as one written empty; callers that
    // must tell them apart ask Tem first.
    QString Attr(const char* nome) const { return m_xml.attributes().value(QLatin1String(nome)).toString(); }
    bool Tem(const char* nome) const { return m_xml.attributes().hasAttribute(QLatin1String(nome)); }

    // The default applies only when the attribute is missing. An empty, negative or non-numeric
    // value is an error, and the decimal separator is a dot: "4.5" is read, "4,5" is refused.
    double Numero(const char* nome, double padrao) {
        if (!Tem(nome)) return padrao;
        bool ok = false;
        const double v = Attr(nome).trimmed().toDouble(&ok);
        if (!ok || v < 0) Erro(QStringLiteral("o atributo %1=\"%2\" não é um número válido").arg(QLatin1String(nome), Attr(nome)));
        return v;
    }

    // Missing means false, but an attribute that is present must hold one of the listed words, so
    // an empty one raises an error.
    bool Logico(const char* nome) {
        if (!Tem(nome)) return false;
        const QString v = Attr(nome).trimmed().toLower();
        if (v == u"sim" || v == u"true" || v == u"1") return true;
        if (v == u"nao" || v == u"não" || v == u"false" || v == u"0") return false;
        Erro(QStringLiteral("o atributo %1=\"%2\" deve ser sim ou não").arg(QLatin1String(nome), Attr(nome)));
    }

    // A missing attribute gives an invalid QColor, which the model uses for "no colour"; a colour
    // that is present but unreadable raises an error.
    QColor Cor(const char* nome) {
        if (!Tem(nome)) return {};
        const QColor c(Attr(nome).trimmed());
        if (!c.isValid()) Erro(QStringLiteral("a cor %1=\"%2\" não é válida").arg(QLatin1String(nome), Attr(nome)));
        return c;
    }

    // "dataset.field"
    void CampoQualificado(const char* atributo, QString& dados, QString& campo) {
        const QString v = Attr(atributo).trimmed();
        const qsizetype p = v.indexOf(u'.');
        if (p <= 0 || p == v.size() - 1)
            Erro(QStringLiteral("o atributo %1=\"%2\" deve ser conjunto.campo").arg(QLatin1String(atributo), v));
        dados = v.left(p);
        campo = v.mid(p + 1);
        NotarCampo(dados, campo);
    }

    // The line is stored now because by the time Validar runs the reader is at the end of the
    // document.
    void NotarCampo(const QString& dados, const QString& campo) { m_campos.append({dados, campo, m_xml.lineNumber()}); }

    void Desconhecido() { Erro(QStringLiteral("elemento desconhecido <%1>").arg(m_xml.name().toString())); }

    // The version is checked before any child is read, so a template of another format fails with
    // that reason and not with an unknown element. Sections may come in any order. A second
    // <mestre> adds a block, while a repeated title, page header, summary or page footer replaces
    // the earlier one.
    void LerRelatorio() {
        if (!Tem("versao")) Erro(QStringLiteral("falta o atributo versao de <relatorio>"));
        bool ok = false;
        m_m->versao = Attr("versao").trimmed().toInt(&ok);
        if (!ok || m_m->versao != kVersaoAtual)
            Erro(QStringLiteral("a versão %1 do formato não é suportada (esta versão do programa lê a versão %2)")
                     .arg(Attr("versao"))
                     .arg(kVersaoAtual));
        m_m->nome = Attr("nome");
        while (m_xml.readNextStartElement()) {
            const auto n = m_xml.name();
            if (n == u"pagina") LerPagina();
            else if (n == u"variavel") LerVariavel();
            else if (n == u"dados") LerDados();
            else if (n == u"titulo") m_m->titulo = LerBanda(TBanda::Titulo);
            else if (n == u"cabecalho-pagina") m_m->cabecalhoPagina = LerBanda(TBanda::CabecalhoPagina);
            else if (n == u"mestre") m_m->blocos.push_back(LerBloco());
            else if (n == u"resumo") m_m->resumo = LerBanda(TBanda::Resumo);
            else if (n == u"rodape-pagina") m_m->rodapePagina = LerBanda(TBanda::RodapePagina);
            else Desconhecido();
        }
    }

    // Without a <pagina> element the defaults of TModelo stay in force. The order of steps
    // matters: the format sets the roll margins, then explicit margins override them, and only
    // then is the remaining space checked.
    void LerPagina() {
        const QString f = Attr("formato").trimmed().toLower();
        if (f.isEmpty() || f == u"a4") m_m->formato = TFormatoPagina::A4;
        else if (f == u"a4-paisagem") m_m->formato = TFormatoPagina::A4Paisagem;
        else if (f == u"bobina80") m_m->formato = TFormatoPagina::Bobina80;
        else if (f == u"bobina58") m_m->formato = TFormatoPagina::Bobina58;
        else if (const auto m = QRegularExpression(QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$")).match(f); m.hasMatch()) {
            m_m->formato = TFormatoPagina::Medida;
            m_m->largura = m.captured(1).toDouble();
            m_m->altura = m.captured(2).toDouble();
        } else
            Erro(QStringLiteral("formato de página desconhecido \"%1\" (A4, A4-paisagem, bobina80, bobina58 ou <largura>x<altura> em mm)").arg(f));
        // Rolls replace the general 10 mm margins by 4 mm. On a 58 mm roll this leaves 50 mm to
        // print on.
        if (m_m->Bobina()) m_m->margemEsq = m_m->margemDir = m_m->margemSup = m_m->margemInf = 4;
        if (Tem("margens")) {
            const QStringList p = Attr("margens").simplified().split(u' ');
            QList<double> v;
            for (const QString& s : p) {
                bool ok = false;
                v.append(s.toDouble(&ok));
                // A bad or negative measure empties the list and stops, so the size test below
                // covers wrong values and a wrong count with one message.
                if (!ok || v.last() < 0) v.clear();
                if (v.isEmpty()) break;
            }
            if (v.size() != 4) Erro(QStringLiteral("margens deve ter quatro medidas em mm: esquerda, topo, direita, base"));
            // The order in the attribute is left, top, right, bottom: "10 15 10 20" puts 15 at the
            // top and 20 at the bottom.
            m_m->margemEsq = v[0];
            m_m->margemSup = v[1];
            m_m->margemDir = v[2];
            m_m->margemInf = v[3];
        }
        if (Tem("fonte")) m_m->familia = Attr("fonte");
        m_m->tamanho = Numero("tamanho", m_m->tamanho);
        // Numero already refuses negative values; zero has to be caught here because it is allowed
        // for other measures.
        if (m_m->tamanho <= 0) Erro(QStringLiteral("tamanho de fonte inválido"));
        // A4 with the default margins leaves 210 - 10 - 10 = 190 mm. The height is tested only for
        // sheets, since a roll reports a height of 0. A custom size such as 0x50 also fails here.
        const double util = m_m->LarguraPapel() - m_m->margemEsq - m_m->margemDir;
        if (util <= 0 || (!m_m->Bobina() && m_m->AlturaPapel() - m_m->margemSup - m_m->margemInf <= 0))
            Erro(QStringLiteral("as margens não deixam espaço na página"));
        // Moves to the end tag and ignores any children; otherwise the loop in LerRelatorio would
        // take a child of <pagina> for a section.
        m_xml.skipCurrentElement();
    }

    void LerVariavel() {
        const QString nome = Attr("nome").trimmed();
        if (nome.isEmpty()) Erro(QStringLiteral("<variavel> sem nome"));
        // Without valor a null string is stored, marking a variable that has no default. Names are
        // case-sensitive keys, and a repeated name replaces the earlier value.
        m_m->variaveis.insert(nome, Tem("valor") ? Attr("valor") : QString());
        m_xml.skipCurrentElement();
    }

    void LerDados() {
        TDados d;
        d.nome = Attr("nome").trimmed();
        if (d.nome.isEmpty()) Erro(QStringLiteral("<dados> sem nome"));
        // The lookup ignores case, so "Vendas" and "vendas" count as the same dataset.
        if (m_m->Dados(d.nome)) Erro(QStringLiteral("o conjunto de dados \"%1\" foi declarado duas vezes").arg(d.nome));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"sql") {
                // readElementText stops on the end tag, so no skip follows. A child element inside
                // <sql> puts the reader in error, which ends the loops and is reported by Ler.
                d.sql = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
            } else if (m_xml.name() == u"parametro") {
                TParametro p;
                p.nome = Attr("nome").trimmed();
                // The name may be written as in the SQL, ":inicio"; one leading colon is dropped
                // and "inicio" is stored.
                if (p.nome.startsWith(u':')) p.nome.remove(0, 1);
                if (p.nome.isEmpty()) Erro(QStringLiteral("<parametro> sem nome"));
                p.tipo = Attr("tipo").trimmed().toLower();
                // The empty entry lets a parameter omit its type.
                static const QSet<QString> tipos{QString(), QStringLiteral("texto"), QStringLiteral("inteiro"),
                                                 QStringLiteral("numero"), QStringLiteral("data"),
                                                 QStringLiteral("datahora"), QStringLiteral("logico")};
                if (!tipos.contains(p.tipo)) Erro(QStringLiteral("tipo de parâmetro desconhecido \"%1\"").arg(p.tipo));
                // Counts the sources that are present, so none at all and two at once are both
                // refused. Presence is what counts: valor="" is a valid empty constant, and
                // temValor records that it was given.
                int fontes = 0;
                if (Tem("variavel")) {
                    p.variavel = Attr("variavel").trimmed();
                    m_variaveis.append({p.variavel, m_xml.lineNumber()});
                    ++fontes;
                }
                if (Tem("campo")) {
                    CampoQualificado("campo", p.dados, p.campo);
                    ++fontes;
                }
                if (Tem("valor")) {
                    p.valor = Attr("valor");
                    p.temValor = true;
                    ++fontes;
                }
                if (fontes != 1)
                    Erro(QStringLiteral("o parâmetro \"%1\" deve ter um de variavel, campo ou valor").arg(p.nome));
                d.parametros.push_back(p);
                m_xml.skipCurrentElement();
            } else {
                Desconhecido();
            }
        }
        m_m->dados.push_back(std::move(d));
    }

    // Serves both <mestre> and <detalhe>, calling itself for details, so they can nest to any
    // depth. The dataset name is only noted here and checked by Validar.
    TBloco LerBloco() {
        TBloco b;
        b.nome = Attr("nome");
        b.dados = Attr("dados").trimmed();
        if (b.dados.isEmpty()) Erro(QStringLiteral("<%1> sem o atributo dados").arg(m_xml.name().toString()));
        m_blocos.append({b.dados, m_xml.lineNumber()});
        while (m_xml.readNextStartElement()) {
            const auto n = m_xml.name();
            if (n == u"cabecalho") b.cabecalho = LerBanda(TBanda::CabecalhoColunas);
            else if (n == u"grupo") LerGrupo(b);
            else if (n == u"registro") b.registro = LerBanda(TBanda::Registro);
            else if (n == u"detalhe") b.detalhes.push_back(LerBloco());
            else if (n == u"rodape") b.rodape = LerBanda(TBanda::RodapeBloco);
            else Desconhecido();
        }
        // The other bands are optional and stay null, but a finished block always has its
        // registro.
        if (!b.registro) Erro(QStringLiteral("o bloco dos dados \"%1\" não tem <registro>").arg(b.dados));
        return b;
    }

    // Nested groups are read in order, outermost first.
    void LerGrupo(TBloco& b) {
        TGrupo g;
        g.nome = Attr("nome");
        CampoQualificado("campo", g.dados, g.campo);
        // This comparison is case-sensitive, unlike TModelo::Dados, so the group must spell the
        // dataset as its block does.
        if (g.dados != b.dados)
            Erro(QStringLiteral("o grupo por %1.%2 deve agrupar os dados do seu bloco (\"%3\")").arg(g.dados, g.campo, b.dados));
        // The group is addressed by index because a nested call appends to the same vector and may
        // move its elements; a reference kept across that call would dangle.
        const size_t pos = b.grupos.size();
        b.grupos.push_back(std::move(g));
        while (m_xml.readNextStartElement()) {
            const auto n = m_xml.name();
            if (n == u"cabecalho") b.grupos[pos].cabecalho = LerBanda(TBanda::CabecalhoGrupo);
            else if (n == u"rodape") b.grupos[pos].rodape = LerBanda(TBanda::RodapeGrupo);
            else if (n == u"grupo") {
                // While no inner group has been read, this group is the last one. For the outer
                // group at pos 0 the size is 1; after one inner group it is 2, so a second <grupo>
                // beside the first is refused.
                if (b.grupos.size() != pos + 1) Erro(QStringLiteral("um grupo só pode conter um grupo"));
                LerGrupo(b);
            } else Desconhecido();
        }
    }

    // Reads the attributes common to the kinds of band, whatever tipo is, then the children.
    // Children other than <estilo> go to LerObjeto, which also rejects unknown names. The caller
    // owns the returned band.
    std::unique_ptr<TBanda> LerBanda(TBanda::Tipo tipo) {
        auto b = std::make_unique<TBanda>();
        b->tipo = tipo;
        b->nome = Attr("nome");
        b->altura = Numero("altura", 5);
        b->requer = Attr("requer").trimmed();
        // Noted like a block's dataset, so Validar refuses a band that depends on an undeclared
        // one.
        if (!b->requer.isEmpty()) m_blocos.append({b->requer, m_xml.lineNumber()});
        b->se = Attr("se").trimmed();
        b->seIgual = Attr("igual");
        // A missing attribute means true here, the opposite of Logico; only the exact text "nao"
        // turns it off.
        b->naPrimeiraPagina = Attr("primeira-pagina") != u"nao";
        b->zebra = Cor("zebra");
        b->zebraImpar = Attr("zebra-impar") == u"sim";
        while (m_xml.readNextStartElement()) {
            const auto n = m_xml.name();
            if (n == u"estilo") {
                TEstiloLinha e;
                CampoQualificado("campo", e.dados, e.campo);
                e.igual = Attr("igual");
                e.cor = Cor("cor");
                e.fundo = Cor("fundo");
                e.negrito = Logico("negrito");
                b->estilos.push_back(e);
                m_xml.skipCurrentElement();
            } else {
                b->objetos.push_back(LerObjeto());
            }
        }
        return b;
    }

    // Common attributes are read first for every kind of object, then the switch reads what
    // belongs to the kind. Kinds that carry text return from inside the switch; the others leave
    // through the skip at the end.
    TObjeto LerObjeto() {
        TObjeto o;
        // n is a view into the reader, so it may be used only until the next token is read. The
        // barcode case below tests it before calling readElementText for that reason.
        const auto n = m_xml.name();
        if (n == u"texto") o.tipo = TObjeto::Texto;
        else if (n == u"agregado") o.tipo = TObjeto::Agregado;
        else if (n == u"linha") o.tipo = TObjeto::Linha;
        else if (n == u"retangulo") o.tipo = TObjeto::Retangulo;
        else if (n == u"imagem") o.tipo = TObjeto::Imagem;
        else if (n == u"codigo-barras") o.tipo = TObjeto::Codigo;
        else if (n == u"qrcode") o.tipo = TObjeto::Codigo;
        else if (n == u"grafico") o.tipo = TObjeto::Grafico;
        else Desconhecido();
        o.nome = Attr("nome");
        o.x = Numero("x", 0);
        o.y = Numero("y", 0);
        o.largura = Numero("largura", 0);
        // A line without altura gets no height, which makes it horizontal; other objects default
        // to 4 mm.
        o.altura = Numero("altura", o.tipo == TObjeto::Linha ? 0 : 4);
        o.estilo.familia = Attr("fonte");
        o.estilo.tamanho = Numero("tamanho", 0);
        o.estilo.negrito = Logico("negrito");
        o.estilo.italico = Logico("italico");
        // The guard keeps the default black: Cor would return an invalid colour for a missing
        // attribute and overwrite it.
        if (Tem("cor")) o.estilo.cor = Cor("cor");
        o.estilo.fundo = Cor("fundo");
        o.estilo.borda = Logico("borda");
        o.estilo.meio = Logico("meio");
        const QString a = Attr("alinhamento").trimmed().toLower();
        if (a.isEmpty() || a == u"esquerda") o.estilo.alinhamento = TAlinhamento::Esquerda;
        else if (a == u"centro") o.estilo.alinhamento = TAlinhamento::Centro;
        else if (a == u"direita") o.estilo.alinhamento = TAlinhamento::Direita;
        else if (a == u"justificado") o.estilo.alinhamento = TAlinhamento::Justificado;
        else Erro(QStringLiteral("alinhamento desconhecido \"%1\"").arg(a));
        o.formato = Attr("formato");
        o.estica = Logico("estica");
        o.reduzirAte = Numero("reduzir-ate", 0);
        o.espessura = Numero("espessura", 0.2);

        switch (o.tipo) {
        case TObjeto::Texto: {
            // The text is kept untrimmed, so spaces at its ends count. Reading it already reaches
            // the end tag, hence the direct return: a skipCurrentElement from there would swallow
            // the rest of the band.
            const QString t = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError()) Erro(m_xml.errorString());
            o.texto = CortarTexto(t);
            NotarTexto(o.texto);
            return o;
        }
        case TObjeto::Agregado: {
            const QString f = Attr("funcao").trimmed().toLower();
            static const QMap<QString, TFuncao> funcoes{
                {QStringLiteral("soma"), TFuncao::Soma},     {QStringLiteral("contagem"), TFuncao::Contagem},
                {QStringLiteral("minimo"), TFuncao::Minimo}, {QStringLiteral("maximo"), TFuncao::Maximo},
                {QStringLiteral("media"), TFuncao::Media},   {QStringLiteral("razao"), TFuncao::Razao},
                {QStringLiteral("ultimo"), TFuncao::Ultimo}};
            if (!funcoes.contains(f)) Erro(QStringLiteral("função de agregado desconhecida \"%1\"").arg(f));
            o.funcao = funcoes.value(f);
            // A count can do without a field and name just a dataset, whose rows it follows.
            // CampoQualificado notes the dataset by itself; the dados form has to be noted by
            // hand.
            if (Tem("campo")) CampoQualificado("campo", o.dados, o.campo);
            else if (o.funcao == TFuncao::Contagem && Tem("dados")) {
                o.dados = Attr("dados").trimmed();
                m_blocos.append({o.dados, m_xml.lineNumber()});
            } else Erro(QStringLiteral("o agregado precisa de campo"));
            if (o.funcao == TFuncao::Razao) {
                QString dd;
                if (!Tem("divisor")) Erro(QStringLiteral("a razão precisa de divisor"));
                CampoQualificado("divisor", dd, o.campo2);
                // The object stores a single dataset name for both fields, so the divisor's
                // dataset serves only for this comparison.
                if (dd != o.dados) Erro(QStringLiteral("a razão deve somar campos de um mesmo conjunto de dados"));
                if (Tem("fator")) {
                    bool ok = false;
                    // Read without Numero so that a negative factor is possible; when the
                    // attribute is missing the factor stays 1.
                    o.fator = Attr("fator").toDouble(&ok);
                    if (!ok) Erro(QStringLiteral("fator inválido"));
                }
            }
            const QString e = Attr("escopo").trimmed().toLower();
            if (e.isEmpty()) o.escopo = TEscopo::Automatico;
            else if (e == u"grupo") o.escopo = TEscopo::Grupo;
            else if (e == u"bloco") o.escopo = TEscopo::Bloco;
            else if (e == u"pagina") o.escopo = TEscopo::Pagina;
            else if (e == u"relatorio") o.escopo = TEscopo::Relatorio;
            else Erro(QStringLiteral("escopo desconhecido \"%1\"").arg(e));
            // Indexes run in reading order over the whole report, across bands and blocks: three
            // aggregates get 0, 1 and 2 and leave agregados at 3. Each index is therefore unique
            // and below agregados.
            o.indiceAgregado = m_m->agregados++;
            // Aggregates are right-aligned by default, so the left default set above holds only if
            // the template asked for an alignment.
            o.estilo.alinhamento = Tem("alinhamento") ? o.estilo.alinhamento : TAlinhamento::Direita;
            break;
        }
        case TObjeto::Imagem:
            // The first source present wins, in the order arquivo, campo, variavel; the ones after
            // it are not read.
            if (Tem("arquivo")) o.arquivo = Attr("arquivo").trimmed();
            else if (Tem("campo")) CampoQualificado("campo", o.dados, o.campo);
            else if (Tem("variavel")) {
                // The variable is wrapped as a text of one piece, so it takes the same form as a
                // variable inside a written text.
                o.texto = {TPedaco{TPedaco::Variavel, Attr("variavel").trimmed(), {}}};
                NotarTexto(o.texto);
            } else if (o.nome.isEmpty()) Erro(QStringLiteral("<imagem> precisa de arquivo, campo, variavel ou nome"));
            // A named picture without a source is painted by the program (SetImagem).
            break;
        case TObjeto::Codigo: {
            if (n == u"qrcode") o.codigo = TCodigo::Qr;
            else {
                const QString t = Attr("tipo").trimmed().toLower();
                if (t == u"ean13") o.codigo = TCodigo::Ean13;
                else if (t == u"code128") o.codigo = TCodigo::Code128;
                else if (t == u"itf") o.codigo = TCodigo::Itf;
                else Erro(QStringLiteral("tipo de código de barras desconhecido \"%1\" (ean13, code128, itf)").arg(t));
            }
            const QString t = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError()) Erro(m_xml.errorString());
            // Trimmed, unlike <texto>, because line breaks and indentation around the content
            // would otherwise become part of the encoded data.
            o.texto = CortarTexto(t.trimmed());
            NotarTexto(o.texto);
            return o;
        }
        case TObjeto::Grafico: {
            const QString t = Attr("tipo").trimmed().toLower();
            if (t.isEmpty() || t == u"barras") o.grafico = TGrafico::Barras;
            else if (t == u"pizza") o.grafico = TGrafico::Pizza;
            else Erro(QStringLiteral("tipo de gráfico desconhecido \"%1\" (barras, pizza)").arg(t));
            QString d2;
            CampoQualificado("rotulo", o.dados, o.campoRotulo);
            CampoQualificado("valor", d2, o.campoValor);
            // The chart keeps one dataset name for label and value, so d2 exists only to be
            // compared.
            if (d2 != o.dados) Erro(QStringLiteral("rótulo e valor do gráfico devem ser do mesmo conjunto de dados"));
            break;
        }
        default:
            break;
        }
        // Needed for the kinds that did not read their text: it brings the reader to the end tag,
        // where LerBanda expects it.
        m_xml.skipCurrentElement();
        return o;
    }

    void NotarTexto(const TTexto& t) {
        for (const TPedaco& p : t) {
            if (p.tipo == TPedaco::Campo) NotarCampo(p.dados, p.texto);
            else if (p.tipo == TPedaco::Variavel) m_variaveis.append({p.texto, m_xml.lineNumber()});
        }
    }

    // Runs once the document is complete, when all datasets are known. It checks only that the
    // dataset is declared, not that the field exists in it. It throws directly instead of through
    // Erro because the line to report is the stored one. Fields are checked before blocks, and the
    // first failure ends the loading.
    void Validar() {
        for (const auto& c : m_campos)
            if (!m_m->Dados(c.dados))
                throw ERelatorio(QStringLiteral("Modelo de relatório \"%1\" inválido (linha %2): o campo [%3.%4] é de um "
                                                "conjunto de dados que o modelo não declara (\"%3\")")
                                     .arg(m_origem)
                                     .arg(c.linha)
                                     .arg(c.dados, c.campo));
        for (const auto& b : m_blocos)
            if (!m_m->Dados(b.first))
                throw ERelatorio(QStringLiteral("Modelo de relatório \"%1\" inválido (linha %2): o conjunto de dados "
                                                "\"%3\" não foi declarado")
                                     .arg(m_origem)
                                     .arg(b.second)
                                     .arg(b.first));
    }

    struct TCampoVisto {
        QString dados, campo;
        qint64 linha;
    };
    QXmlStreamReader m_xml;
    QString m_origem;
    // Not owned: it points into the shared model that Ler holds while reading.
    TModelo* m_m = nullptr;
    QList<TCampoVisto> m_campos;
    // Dataset names used without a field, each with its line: from blocks, from a band's requer
    // and from counts that give only dados.
    QList<QPair<QString, qint64>> m_blocos;
    QList<QPair<QString, qint64>> m_variaveis;
};

}  // namespace

double TModelo::LarguraPapel() const {
    switch (formato) {
    case TFormatoPagina::A4: return 210;
    case TFormatoPagina::A4Paisagem: return 297;
    case TFormatoPagina::Bobina80: return 80;
    case TFormatoPagina::Bobina58: return 58;
    case TFormatoPagina::Medida: return largura;
    }
    // Reached only if formato holds a value outside the enum; the width of A4 is then used.
    return 210;
}

double TModelo::AlturaPapel() const {
    switch (formato) {
    case TFormatoPagina::A4: return 297;
    case TFormatoPagina::A4Paisagem: return 210;
    case TFormatoPagina::Medida: return altura;
    // The rolls end up here: 0 stands for no fixed height, and code that computes with the height
    // has to ask Bobina first, as LerPagina does.
    default: return 0;
    }
}

// Ignores case and returns null when nothing matches. The pointer refers to an element of the
// dados vector, so it is valid only while the model lives and no dataset is added.
const TDados* TModelo::Dados(const QString& n) const {
    for (const TDados& d : dados)
        if (d.nome.compare(n, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

// Scans once from left to right, gathering plain characters in literal and flushing them whenever
// a placeholder is recognised. "Pag. [PAGE#] de [[x]" gives three pieces: the literal "Pag. ", the
// page number and the literal " de [x]". An empty text gives no pieces.
TTexto CortarTexto(const QString& texto) {
    // Accepts one name or two joined by a dot, in ASCII letters, digits and underscores. "[a.b.c]"
    // or "[2x]" does not match and stays as text.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    TTexto r;
    QString literal;
    auto fechar = [&] {
        // Skipping empty literals means "[a][b]" gives exactly two pieces, with nothing between
        // them.
        if (!literal.isEmpty()) r.push_back({TPedaco::Literal, literal, {}});
        literal.clear();
    };
    qsizetype i = 0;
    while (i < texto.size()) {
        const QChar c = texto.at(i);
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 < texto.size() && texto.at(i + 1) == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        // With no closing bracket dentro stays empty, matches nothing below and the bracket is
        // kept as text. The same happens with "[]".
        const qsizetype fim = texto.indexOf(u']', i + 1);
        const QString dentro = fim < 0 ? QString() : texto.mid(i + 1, fim - i - 1);
        TPedaco p;
        // The fixed words are tested first because "Date" and "Time" also fit the name pattern; a
        // variable with one of these names cannot be reached from a text.
        if (dentro == u"PAGE#") p.tipo = TPedaco::Pagina;
        else if (dentro == u"TOTALPAGES#") p.tipo = TPedaco::TotalPaginas;
        else if (dentro == u"Date") p.tipo = TPedaco::Data;
        else if (dentro == u"Time") p.tipo = TPedaco::Hora;
        else if (nome.match(dentro).hasMatch()) {
            const qsizetype ponto = dentro.indexOf(u'.');
            if (ponto < 0) {
                p.tipo = TPedaco::Variavel;
                p.texto = dentro;
            } else {
                p.tipo = TPedaco::Campo;
                p.dados = dentro.left(ponto);
                p.texto = dentro.mid(ponto + 1);
            }
        } else {
            literal += c;  // a bracket of the text itself
            // Advances past the bracket alone, so what follows is scanned again: in "[x [nome]"
            // the first bracket stays text and "[nome]" still becomes a variable.
            ++i;
            continue;
        }
        // The pending literal must go in before the placeholder, or the pieces would lose the
        // order of the text.
        fechar();
        r.push_back(p);
        i = fim + 1;
    }
    // Text after the last placeholder is still pending when the loop ends.
    fechar();
    return r;
}

std::shared_ptr<const TModelo> Ler(const QByteArray& xml, const QString& origem) { return TLeitor(xml, origem).Ler(); }

}  // namespace zunfo::Relatorio::Modelo
