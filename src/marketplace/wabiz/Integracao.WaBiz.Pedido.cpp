// The WaBiz pending-orders document into the order model.
#include "marketplace/wabiz/Integracao.WaBiz.h"

#include "core/Helper.System.h"
#include "core/uDecimalText.h"
#include "core/uFuncoes.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/Helper.StrIntegracao.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/wabiz/Beans.Pedido.WaBiz.h"
#include "marketplace/uLeituraPedidos.h"

#include <QScopeGuard>
#include <QTimeZone>

#include <cmath>

namespace zunfo::Integracao::WaBiz {

using Beans::Pedido::WaBiz::TBeansWaBiz;
using Beans::Pedido::WaBiz::TGrupoOpcoes;
using Beans::Pedido::WaBiz::TItems;
using Beans::Pedido::WaBiz::TOptions;
using Beans::Pedido::WaBiz::TParts;
using Beans::Pedido::WaBiz::TProducts;
using Campos::TItensPacote;
using Campos::TItensPedido;
using Helper::System::THelperSystem;
using Interfaces::iIntegracao;
using H = THelperStrIntegracao;

namespace {

// Goes into TipoIntegracao of each order read here.
const QString kSecao = QStringLiteral("WABIZ");
// Put before a name whose code could not be matched, both on payment methods and on the default
// product with its parts.
const QString kMarca = QString::fromLatin1(TIntegracaoCRUD::kMarcaNaoEncontrado);

double trunc2(double v) { return THelperSystem::doTruncaValores(v, 2); }
// Rounds to four decimals to drop the binary residue of adding and subtracting prices, so
// 16.680000000000003 becomes 16.68 and the cents stay as they are.
double limpa(double v) { return std::round(v * 10000.0) / 10000.0; }
// A quantity of 0 reads as 1 wherever it divides or counts.
double qtde(double q) { return q == 0 ? 1.0 : q; }

// "(N/C)" for an empty code, else the code in parentheses.
QString codigoEntre(const QString& aCodigo) {
    return H::SeIgual(aCodigo, QString(), QStringLiteral("(N/C)"), QLatin1Char('(') + aCodigo + QLatin1Char(')'));
}

void acrescentaObservacao(TItensPedido& aLinha, const QString& aNome) {
    if (H::IsVazio(aLinha.Observacao)) aLinha.Observacao = H::ToUpperTrim(aNome);
    else aLinha.Observacao += QStringLiteral(", ") + H::ToUpperTrim(aNome);
}

// Compares the name as received, before trimming and upper-casing, so "Bacon" and "BACON" count as
// two different options.
bool opcionalJaExiste(const TItensPedido& aLinha, const QString& aNome) {
    for (const auto& s : aLinha.ListaSubItens)
        if (s->DescricaoRecebida == aNome) return true;
    return false;
}

bool pacoteJaExiste(const TItensPedido& aLinha, const QString& aNome) {
    for (const auto& s : aLinha.ListaSubItensPacote)
        if (s->DescricaoRecebida == aNome) return true;
    return false;
}

// Repeats of an option are folded into one sub-item. The first occurrence counts every entry of
// the group with the same code, and later ones stop at the name check: "Bacon" listed twice at
// 3.00 gives one sub-item with quantity 2 and total 6.00. Without that check the count would be
// applied twice. aDivisor of 0 leaves the total whole.
void preencheOpcional(TItensPedido& aLinha, const TOptions& aOpcao, const TGrupoOpcoes& aGrupo, double aDivisor = 0) {
    if (opcionalJaExiste(aLinha, aOpcao.Name)) return;
    auto o = TItensPedido::New();
    o->ItemOpcional = aLinha.ItemOpcional;
    o->Quantidade = TIntegracaoWaBiz::ToQtdeCustomization(aGrupo.Options, aOpcao.ExternalCode, QStringLiteral("O"));
    o->CodigoInterno = H::SomenteNumeros(aOpcao.ExternalCode);
    o->CodigoRecebido = aOpcao.ExternalCode;
    o->Descricao = H::ToUpperTrim(aOpcao.Name);
    o->DescricaoRecebida = aOpcao.Name;
    o->ValorTotal = o->Quantidade * aOpcao.Price;
    if (aDivisor > 0) o->ValorTotal /= aDivisor;
    aLinha.ListaSubItens.push_back(std::move(o));
}

// The part added, or null when one of that name was there.
TItensPacote* preenchePacote(TItensPedido& aLinha, const QString& aTipo, const TOptions& aOpcao, const TGrupoOpcoes& aGrupo) {
    if (pacoteJaExiste(aLinha, aOpcao.Name)) return nullptr;
    auto p = TItensPacote::New();
    p->ItemPai = aLinha.ItemOpcional;
    p->Quantidade = TIntegracaoWaBiz::ToQtdeCustomization(aGrupo.Options, aOpcao.ExternalCode, aTipo);
    p->CodigoInterno = H::SomenteNumeros(aOpcao.ExternalCode);
    p->CodigoRecebido = aOpcao.ExternalCode;
    p->Descricao = H::ToUpperTrim(aOpcao.Name);
    p->DescricaoRecebida = aOpcao.Name;
    p->Tipo = aTipo;
    // A package part carries no price of its own here; the amount stays on the line that owns it.
    p->ValorTotal = 0;
    aLinha.ListaSubItensPacote.push_back(std::move(p));
    // The list keeps ownership. The raw pointer lets the caller adjust the part just added, and
    // stays usable when the list grows because the elements are held by pointer.
    return aLinha.ListaSubItensPacote.back().get();
}

// Additionals (aSabores > 0 shares an add-on marked so among the flavours) and other choices.
void leAdicionais(TItensPedido& aLinha, const std::vector<TGrupoOpcoes>& aGrupos, int aSabores) {
    // The kind of code decides where a choice goes: a product becomes a package part, an optional
    // a priced sub-item, an additional a word in the observation. The tests run in that order and
    // a code that meets none of them leaves no trace on the line.
    for (const TGrupoOpcoes& g : aGrupos)
        for (const TOptions& o : g.Options) {
            if (H::IsProduto(o.ExternalCode)) preenchePacote(aLinha, QStringLiteral("P"), o, g);
            else if (H::IsOpcional(o.ExternalCode))
                preencheOpcional(aLinha, o, g, o.AcceptPartition && aSabores > 0 ? double(aSabores) : 0);
            else if (H::IsAdicional(o.ExternalCode)) acrescentaObservacao(aLinha, o.Name);
        }
}

// Crust options are charged in full on the part that carries them, since no divisor is passed, and
// codes that are not optionals are passed over.
void leBorda(TItensPedido& aLinha, const TGrupoOpcoes& aBorda) {
    for (const TOptions& o : aBorda.Options)
        if (H::IsOpcional(o.ExternalCode)) preencheOpcional(aLinha, o, aBorda);
}

void leCombo(TItensPedido& aLinha, const std::vector<TGrupoOpcoes>& aGrupos) {
    for (const TGrupoOpcoes& g : aGrupos)
        for (const TOptions& o : g.Options) {
            if (H::IsProduto(o.ExternalCode)) {
                // A null result means a part of that name is already on the line, whose
                // description must then stay as it is.
                if (TItensPacote* p = preenchePacote(aLinha, QStringLiteral("P"), o, g))
                    p->Descricao = g.Name + QStringLiteral(" - ") + o.Name;
            } else if (H::IsOpcional(o.ExternalCode)) {
                preencheOpcional(aLinha, o, g);
            } else if (H::IsAdicional(o.ExternalCode)) {
                acrescentaObservacao(aLinha, o.Name);
            }
        }
}

// Unlike leCombo, this turns optionals and additionals into package parts too, with the type
// letter telling them apart. A code of no known kind has no type to give, so its name goes to the
// observation instead.
void leOutrosCombo(TItensPedido& aLinha, const std::vector<TGrupoOpcoes>& aGrupos) {
    for (const TGrupoOpcoes& g : aGrupos)
        for (const TOptions& o : g.Options) {
            const QString& c = o.ExternalCode;
            if (!H::IsProduto(c) && !H::IsOpcional(c) && !H::IsAdicional(c)) {
                acrescentaObservacao(aLinha, o.Name);
                continue;
            }
            const QString tipo = H::IsProduto(c) ? QStringLiteral("P") : H::IsOpcional(c) ? QStringLiteral("O") : QStringLiteral("A");
            TItensPacote* p = preenchePacote(aLinha, tipo, o, g);
            if (!p) continue;
            // Overwrites the digits that preenchePacote took from the code: an additional is not a
            // product number, and "0" is also what the parts of the default product carry.
            if (tipo == QLatin1String("A")) p->CodigoInterno = QStringLiteral("0");
            p->Descricao = g.Name + QStringLiteral(" - ") + H::ToUpperTrim(o.Name);
        }
}

// Visits the options of one part in a fixed order: additionals, crust, the other choices if asked
// for, then combo. The visit cannot be stopped early, so a callback that has its answer must
// ignore the remaining calls itself.
template <class F>
void cadaOpcao(const TParts& aParte, bool aOutros, F&& f) {
    const auto& c = aParte.Customization;
    for (const TGrupoOpcoes& g : c.Additionals)
        for (const TOptions& o : g.Options) f(o, g);
    for (const TOptions& o : c.Edge.Options) f(o, c.Edge);
    if (aOutros)
        for (const TGrupoOpcoes& g : c.Others)
            for (const TOptions& o : g.Options) f(o, g);
    for (const TGrupoOpcoes& g : c.Combo)
        for (const TOptions& o : g.Options) f(o, g);
}

}  // namespace

// ---- questions on the document ----

QDateTime TIntegracaoWaBiz::LeDataHora(const QString& aTexto) {
    const QString t = aTexto.trimmed();
    if (t.isEmpty()) return {};
    // ISO text is tried first. A value with a zone or offset, such as one ending in Z, is
    // converted to local time; one without is already taken as local.
    for (Qt::DateFormat f : {Qt::ISODateWithMs, Qt::ISODate}) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid()) return d.timeSpec() == Qt::LocalTime ? d : d.toLocalTime();
    }
    // Day comes before month, so "05/03/2024 14:30" is 5 March. The single H forms accept an hour
    // such as 9:05.
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy H:mm:ss", "dd/MM/yyyy H:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    // An invalid QDateTime is the failure signal, the same as for empty text; doLePedido checks it
    // and rejects the order.
    return {};
}

bool TIntegracaoWaBiz::IsPossuiPagamentoEntrega(const TBeansWaBiz& aPedido) {
    return !aPedido.Service.Delivery.Payment.Name.isEmpty();
}

bool TIntegracaoWaBiz::IsPossuiPagamentoRetirada(const TBeansWaBiz& aPedido) { return !aPedido.Service.Payment.Name.isEmpty(); }

bool TIntegracaoWaBiz::IsTemplatePossuiProduto(const TItems& aGrupo) {
    for (const TProducts& p : aGrupo.Products)
        for (const TParts& parte : p.Parts)
            if (H::IsProduto(parte.ExternalCode)) return true;
    return false;
}

// Counts the flavours by which a pizza's price is divided, so parts whose code is not a product do
// not take a share.
int TIntegracaoWaBiz::ToQtdeProdutos(const TProducts& aProduto) {
    int n = 0;
    for (const TParts& p : aProduto.Parts)
        if (H::IsProduto(p.ExternalCode)) ++n;
    return n;
}

// Counts how often one code occurs in a group, since a choice taken three times arrives as three
// entries. Codes must match exactly, and a type other than "O" or "P" gives 0.
int TIntegracaoWaBiz::ToQtdeCustomization(const std::vector<TOptions>& aOpcoes, const QString& aCodigo, const QString& aTipo) {
    int n = 0;
    for (const TOptions& o : aOpcoes) {
        if (o.ExternalCode != aCodigo) continue;
        if (aTipo == QLatin1String("O") && H::IsOpcional(o.ExternalCode)) ++n;
        else if (aTipo == QLatin1String("P") && H::IsProduto(o.ExternalCode)) ++n;
    }
    return n;
}

// Adds up the prices of the additionals, crust and other choices over all the parts. Combo options
// are left out. The pizza branch of doLeProduto uses the sum as its surcharge.
double TIntegracaoWaBiz::ToTotalCustomization(const TProducts& aProduto) {
    double soma = 0;
    for (const TParts& p : aProduto.Parts) {
        for (const TGrupoOpcoes& g : p.Customization.Additionals)
            for (const TOptions& o : g.Options) soma += o.Price;
        for (const TOptions& o : p.Customization.Edge.Options) soma += o.Price;
        for (const TGrupoOpcoes& g : p.Customization.Others)
            for (const TOptions& o : g.Options) soma += o.Price;
    }
    return soma;
}

int TIntegracaoWaBiz::contaFracionados(const TProducts& aProduto) {
    TIntegracaoCRUD& crud = consultas();
    int n = 0;
    for (const TParts& p : aProduto.Parts) {
        const QString digitos = H::SomenteNumeros(p.ExternalCode);
        // A code without digits has no product number to look up, so it is skipped before the
        // query.
        if (!digitos.isEmpty() && crud.IsItemVendeFracionado(digitos, 0)) ++n;
    }
    return n;
}

bool TIntegracaoWaBiz::IsPossuiFracionamento(const TProducts& aProduto) {
    try {
        // It takes at least two fractional parts to split a product; a single one is a whole pizza
        // of one flavour. IsPossuiSaborPizza asks the weaker question and is satisfied by one.
        return contaFracionados(aProduto) > 1;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw EIntegracao(QStringLiteral("[VERIFICAR ITEM FRACIONADO] ") + TextoDaFalha(e));
    }
}

bool TIntegracaoWaBiz::IsPossuiSaborPizza(const TProducts& aProduto) {
    try {
        return contaFracionados(aProduto) > 0;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw EIntegracao(QStringLiteral("[VERIFICAR SABOR PIZZA] ") + TextoDaFalha(e));
    }
}

bool TIntegracaoWaBiz::IsPizzaSemTamanho(const TItems& aGrupo, const TProducts& aProduto) {
    // The size is read from the group's code, so a fractional flavour in a group without a code
    // has no known size. The text test comes first and spares the query when a code is there.
    return aGrupo.GroupExternalCode.trimmed().isEmpty() && IsPossuiSaborPizza(aProduto);
}

bool TIntegracaoWaBiz::IsLetraComboSemGrupoCombo(const TItems& aGrupo, const TProducts& aProduto) {
    // Applies to combo groups alone: there, one part without combo contents is enough to answer
    // true.
    if (!H::IsCombo(aGrupo.GroupExternalCode)) return false;
    for (const TParts& p : aProduto.Parts)
        if (p.Customization.Combo.empty()) return true;
    return false;
}

// Decides whether a product gets real lines or falls to the default product. One bad part or
// option condemns the whole product, so it is never entered half matched. The checks on single
// codes come before the two on the whole product, which may query again for each part.
bool TIntegracaoWaBiz::IsItemValido(const TItems& aGrupo, const TProducts& aProduto) {
    // A product without parts makes no line of its own: it goes on the default product.
    if (aProduto.Parts.empty()) return false;
    TIntegracaoCRUD& crud = consultas();
    for (const TParts& p : aProduto.Parts) {
        const QString& c = p.ExternalCode;
        if (c.trimmed().isEmpty()) return false;
        if (H::IsProduto(c) && !crud.IsProdutoExiste(H::SomenteNumeros(c), 0)) return false;
        // An optional or an additional cannot stand as a part itself; it has to hang on a product.
        if (H::IsOpcional(c) || H::IsAdicional(c)) return false;
        bool opcoesValidas = true;
        const auto confere = [&](const TOptions& o, const TGrupoOpcoes&) {
            if (opcoesValidas && !H::IsCodigoValido(o.ExternalCode, crud)) opcoesValidas = false;
        };
        // The other choices are left out of this check, so an unknown code among them does not
        // send the product to the default line.
        cadaOpcao(p, /*aOutros=*/false, confere);
        if (!opcoesValidas) return false;
    }
    return !IsPizzaSemTamanho(aGrupo, aProduto) && !IsLetraComboSemGrupoCombo(aGrupo, aProduto);
}

// ---- reading the pending orders ----

iIntegracao& TIntegracaoWaBiz::doParseJSONPedido(const QString& AJSON) {
    // Cleared before parsing, so that a failed answer leaves no orders of the previous one behind.
    // FTemLista turns true only once an array has been read, and an empty array counts.
    FListaPedidos.clear();
    FTemLista = false;
    JsonMapa::Json lista;
    try {
        if (AJSON.trimmed().isEmpty()) throw EIntegracao(QStringLiteral("WABIZ retornou JSON vazio !"));
        // With exceptions off, malformed text yields a discarded value instead of throwing. That
        // value is not an array, so the next test catches both cases.
        lista = JsonMapa::Json::parse(AJSON.toStdString(), nullptr, /*allow_exceptions=*/false);
        if (!lista.is_array()) throw EIntegracao(QStringLiteral("WABIZ retornou JSON[Array] inválido !"));
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw EIntegracao(QStringLiteral("[PARSE JSON WABIZ PEDIDO] ") + TextoDaFalha(e));
    }
    FTemLista = true;
    for (const JsonMapa::Json& elemento : lista) {
        const TBeansWaBiz pedido = LeJson<TBeansWaBiz>(elemento);
        auto p = Campos::TPedido::New();
        p->Cliente = Campos::TCliente::New();
        // The two references are filled before the try block because its handler needs them to log
        // and register an order that fails.
        p->Referencia = pedido.InternalKey;
        p->ReferenciaCurta = QString::number(pedido.OrderNumber);
        try {
            // Non-ASCII escaped, as the platform's own documents travel.
            const QString json = QString::fromStdString(elemento.dump(-1, ' ', /*ensure_ascii=*/true));
            // doLePedido and doLeProduto write to the order through this pointer. The list does
            // not own the order yet, so the guard below resets the pointer when the reading
            // returns or throws.
            FPedidoAtual = p.get();
            const auto crud = novoCrud(p.get());
            const auto solta = qScopeGuard([&] { FPedidoAtual = nullptr; });
            doLePedido(json, pedido, *crud);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // This order waits on the error screen; the ones after it are still read.
            const QString erro = QStringLiteral("[PARSE JSON WABIZ PEDIDO] ") + TextoDaFalha(e);
            doEnviaLog(QStringLiteral("[PEDIDO WABIZ NÃO INTEGRADO #") + p->ReferenciaCurta + QStringLiteral("] ") + erro);
            doRegistraErroLeitura(p->Referencia, p->ReferenciaCurta, erro);
            continue;
        }
        // Reached only by an order read to its end, so a half-filled one does not enter the list.
        FListaPedidos.push_back(std::move(p));
    }
    return *this;
}

void TIntegracaoWaBiz::doLePedido(const QString& aJson, const TBeansWaBiz& aPedido, TIntegracaoCRUD& aCRUD) {
    Campos::TPedido& p = *FPedidoAtual;
    p.Json = aJson;
    p.TipoIntegracao = kSecao;
    p.DataHoraPedido = LeDataHora(aPedido.DateTime);
    if (!p.DataHoraPedido.isValid())
        throw EIntegracao(QStringLiteral("Data e hora do pedido inválida: \"%1\".").arg(aPedido.DateTime.left(40)));
    p.SetObservacao(aPedido.Obs);
    p.Tipo = aPedido.Service.Type;
    const bool entrega = aPedido.Service.Type == QLatin1String("delivery");
    p.RetiradaLocal = !entrega;
    p.SubTotal = aPedido.Total;
    p.Total = aPedido.Total;
    p.Troco = 0;
    p.ContadorPedidos = 0;
    p.TaxaEntrega = 0;
    p.Status = QStringLiteral("PLACED");
    // The fee depends on the delivery payment having a name, not on the order type.
    if (IsPossuiPagamentoEntrega(aPedido)) p.TaxaEntrega = aPedido.Service.Delivery.Tax;

    // Customer (the platform gives no id of its own)
    Campos::TCliente& c = *p.Cliente;
    const QString documento = H::SomenteNumeros(aPedido.Customer.Document);
    // More than 11 digits is checked as a CNPJ, anything shorter as a CPF. A number that fails its
    // check is dropped and the order goes on without a document.
    c.CPF = (documento.size() > 11 ? ValidaCNPJ(documento) : ValidaCPF(documento)) ? documento : QString();
    c.IdDelivery.clear();
    c.Nome = H::ToUpperTrim(aPedido.Customer.Name);
    c.Fone1 = aPedido.Customer.PhoneCode + H::SomenteNumeros(aPedido.Customer.PhoneNumber);
    // A pickup order keeps the address members of the new customer untouched.
    if (entrega) {
        const auto& d = aPedido.Service.Delivery;
        c.CEP = H::SomenteNumeros(d.PostalCode);
        c.Rua = H::ToUpperTrim(d.Address);
        c.Numero = d.Number;
        c.Bairro = H::ToUpperTrim(d.Region);
        c.Complemento = H::ToUpperTrim(d.Compl);
        c.Cidade = H::ToUpperTrim(d.City);
        c.UF = H::ToUpperTrim(d.State);
        c.PontoReferencia = H::ToUpperTrim(d.ReferencePoint);
    }

    // Discount
    if (aPedido.Discounts > 0) {
        p.ValorDesconto = aPedido.Discounts;
        p.CupomDesconto.clear();
        const QString valor = DecimalText::Grouped(aPedido.Discounts, 2);
        // A total of 0 with a discount means the discount paid for everything. That case is also
        // written into the observation, after the customer's own text, which is why the
        // observation had to be set earlier.
        if (aPedido.Total != 0) {
            p.SetDescricaoBeneficio(QStringLiteral("** DESCONTO PARCIAL R$ ") + valor);
        } else {
            const QString texto = QStringLiteral("** DESCONTO INTEGRAL R$ ") + valor;
            p.SetDescricaoBeneficio(texto);
            p.TrocaObservacao(p.Observacao().isEmpty() ? texto : p.Observacao() + QStringLiteral("\r\n") + texto);
        }
    }

    // The one payment: the pickup's, else the delivery's
    const bool retirada = IsPossuiPagamentoRetirada(aPedido);
    if (retirada || IsPossuiPagamentoEntrega(aPedido)) {
        const auto& pg = retirada ? aPedido.Service.Payment : aPedido.Service.Delivery.Payment;
        auto pag = Campos::TPagamento::New();
        pag->Nome = pg.Name;
        pag->Codigo = pg.ExternalCode;
        pag->Valor = pg.Value;
        const QString codigo = pg.ExternalCode.trimmed();
        // An empty code is accepted and gives 0. For other text toInt sets the flag, so "12"
        // passes while "12a" or a number too large for an int throws and the order is rejected.
        bool ok = codigo.isEmpty();
        pag->IdInterno = codigo.isEmpty() ? 0 : codigo.toInt(&ok);
        if (!ok)
            throw EIntegracao(QStringLiteral("O código \"%1\" da forma de pagamento \"%2\" não é um número.")
                                  .arg(codigo.left(20), pg.Name.left(40)));
        pag->PrePagamento = false;
        pag->FormaPadrao = false;
        // An unknown method does not reject the order: the payment is kept as the default method,
        // with the received name behind the marker.
        if (aCRUD.IsFormaPagamentoNaoExiste(codigo, true)) {
            pag->FormaPadrao = true;
            pag->Nome = kMarca + pg.Name;
        }
        p.ListaPagamentos.push_back(std::move(pag));
    }

    // Lines
    FContadorItem = 0;
    FContadorFracionado = 0;
    for (const TItems& g : aPedido.Items)
        for (const TProducts& prod : g.Products) doLeProduto(g, prod, aCRUD);
}

// Each product takes one of four ways: a pizza by size, a combo, a plain product, or the default
// product when IsItemValido refuses it. The first three add one line per part, the pizza repeating
// them per unit when split; the last adds a single line whose package parts describe the order.
void TIntegracaoWaBiz::doLeProduto(const TItems& aGrupo, const TProducts& aProduto, TIntegracaoCRUD& aCRUD) {
    Campos::TPedido& p = *FPedidoAtual;
    const QString& grupo = aGrupo.GroupExternalCode;
    const bool valido = IsItemValido(aGrupo, aProduto);
    // Numbers and appends a line, then returns a reference to it. The list holds pointers, so the
    // reference survives later additions. A null part leaves the codes and names for the caller to
    // fill.
    const auto novaLinha = [&](const TParts* aParte) -> TItensPedido& {
        ++FContadorItem;
        p.ListaItens.push_back(TItensPedido::New());
        TItensPedido& l = *p.ListaItens.back();
        l.ItemOpcional = FContadorItem;
        if (aParte) {
            l.CodigoInterno = H::SomenteNumeros(aParte->ExternalCode);
            l.CodigoRecebido = aParte->ExternalCode;
            l.Descricao = aParte->Name;
            l.DescricaoRecebida = aParte->Name;
            l.Observacao = H::ToUpperTrim(aParte->Obs);
        }
        return l;
    };

    // A: a pizza by size
    if (valido && H::IsTemplate(grupo)) {
        const QString tamanho = H::ToTamanho(grupo);
        const int sabores = ToQtdeProdutos(aProduto);
        const double extras = ToTotalCustomization(aProduto);
        const bool fracionado = IsPossuiFracionamento(aProduto);
        // A split pizza is entered unit by unit, so that each unit has its own group of flavours:
        // quantity 2 with two flavours gives four lines in two groups. An unsplit one takes a
        // single pass and keeps the quantity on its line.
        const int unidades = fracionado ? qMax(1, int(qtde(aProduto.Qty))) : 1;
        for (int u = 1; u <= unidades; ++u) {
            double somaAcrescimo = 0, somaUnitario = 0;
            int posicao = 0;
            if (fracionado) ++FContadorFracionado;
            for (const TParts& parte : aProduto.Parts) {
                TItensPedido& l = novaLinha(&parte);
                ++posicao;
                l.Tamanho = tamanho;
                l.Fracionado = FContadorFracionado;
                l.Quantidade = sabores >= 2 ? Leitura::FracaoSabor(sabores, posicao) : qtde(aProduto.Qty);
                if (fracionado) {
                    l.Acrescimo = trunc2(extras / sabores);
                    l.ValorUnitario = trunc2(aProduto.Price / sabores);
                    somaAcrescimo += l.Acrescimo;
                    somaUnitario += l.ValorUnitario;
                    // The last flavour takes what the cut to cents left over, so the lines add up
                    // to the price. For 50.00 and three flavours the shares are 16.66 each,
                    // together 49.98, and the last becomes 16.66 + 50.00 - 49.98 = 16.68. The
                    // surcharge is closed the same way.
                    if (posicao == sabores) {
                        l.Acrescimo = limpa(l.Acrescimo + extras - somaAcrescimo);
                        l.ValorUnitario = limpa(l.ValorUnitario + aProduto.Price - somaUnitario);
                    }
                    l.ValorTotal = l.ValorUnitario;
                } else {
                    // The counter may still hold the number of an earlier split pizza, so it is
                    // overwritten with 0 to keep this line out of that group.
                    l.Fracionado = 0;
                    l.Acrescimo = extras * l.Quantidade;
                    l.ValorUnitario = aProduto.Price;
                    l.ValorTotal = aProduto.Price * qtde(aProduto.Qty);
                }
                leAdicionais(l, parte.Customization.Additionals, sabores);
                leBorda(l, parte.Customization.Edge);
                leCombo(l, parte.Customization.Combo);
                // The other choices are passed with 0 flavours, so an optional among them keeps
                // its full price on this line even if it is marked as shareable.
                leAdicionais(l, parte.Customization.Others, 0);
            }
        }
        return;
    }

    // B and C: a combo, or a plain product
    if (valido) {
        const bool combo = H::IsCombo(grupo);
        for (const TParts& parte : aProduto.Parts) {
            TItensPedido& l = novaLinha(&parte);
            l.Quantidade = qtde(aProduto.Qty);
            l.ValorTotal = aProduto.Qty * aProduto.Price;
            // The divisor is the line's quantity, already passed through qtde, because the
            // received quantity may be 0.
            l.ValorUnitario = l.ValorTotal / l.Quantidade;
            l.Tamanho = QStringLiteral("M");
            if (combo) {
                // In a combo both the contents and the other choices become package parts, named
                // after their group. The plain product below handles its other choices like
                // additionals instead.
                leCombo(l, parte.Customization.Combo);
                leOutrosCombo(l, parte.Customization.Others);
            } else {
                leAdicionais(l, parte.Customization.Additionals, 0);
                leBorda(l, parte.Customization.Edge);
                leCombo(l, parte.Customization.Combo);
                leAdicionais(l, parte.Customization.Others, 0);
            }
        }
        return;
    }

    // D: the default product, its parts telling what was ordered
    TItensPedido& l = novaLinha(nullptr);
    // The line points to a fixed product code, while the group's own code and name are kept as
    // received, so staff can still see what was ordered.
    l.CodigoInterno = QString::fromLatin1(TIntegracaoCRUD::kCodigoProdutoPadrao);
    l.ProdutoPadrao = true;
    l.CodigoRecebido = grupo;
    l.DescricaoRecebida = aGrupo.GroupName;
    l.Descricao = H::ToUpperTrim(kMarca + codigoEntre(grupo) + QLatin1Char(' ') + aGrupo.GroupName);
    l.Quantidade = aProduto.Qty;
    l.ValorUnitario = aProduto.Price;
    l.ValorTotal = aProduto.Price * aProduto.Qty;
    l.Tamanho = QStringLiteral("M");
    // These parts are descriptive: internal code "0", type "A" and no value, since the price sits
    // on the line. The received name is kept because the duplicate check further down compares it.
    const auto novaParte = [&](const QString& aRecebida, const QString& aDescricao, double aQuantidade) {
        auto pc = TItensPacote::New();
        pc->ItemPai = l.ItemOpcional;
        pc->DescricaoRecebida = aRecebida;
        pc->CodigoInterno = QStringLiteral("0");
        pc->Tipo = QStringLiteral("A");
        pc->Quantidade = aQuantidade;
        pc->ValorTotal = 0;
        pc->Descricao = aDescricao;
        l.ListaSubItensPacote.push_back(std::move(pc));
    };
    for (const TParts& parte : aProduto.Parts) {
        // The customer's note goes in ahead of the part it belongs to, with quantity 0 because it
        // is text and not something to count.
        if (!parte.Obs.isEmpty()) novaParte(parte.Obs, H::ToUpperTrim(parte.Obs), 0);
        const double q = qtde(l.Quantidade);
        const QString vezes = QString::number(qint64(q)) + QStringLiteral("x ");
        // A part with a valid code reads like "2x CALABRESA"; one without gets the marker and its
        // code in front, or "(N/C)" if the code is empty.
        novaParte(parte.Name,
                  H::IsCodigoValido(parte.ExternalCode, aCRUD)
                      ? vezes + H::ToUpperTrim(parte.Name)
                      : kMarca + codigoEntre(parte.ExternalCode) + QLatin1Char(' ') + vezes + H::ToUpperTrim(parte.Name),
                  q);
        cadaOpcao(parte, /*aOutros=*/true, [&](const TOptions& o, const TGrupoOpcoes& g) {
            // All parts of the product share one list, so an option whose name is already there,
            // from a note, a part or another option, is not added again.
            if (pacoteJaExiste(l, o.Name)) return;
            const double qo = ToQtdeCustomization(g.Options, o.ExternalCode, QStringLiteral("O"));
            novaParte(o.Name,
                      H::IsCodigoValido(o.ExternalCode, aCRUD)
                          ? H::ToUpperTrim(o.Name)
                          : kMarca + codigoEntre(o.ExternalCode) + QLatin1Char(' ') + QString::number(qint64(qo)) +
                                QStringLiteral("x ") + H::ToUpperTrim(o.Name),
                      qo);
        });
    }
}

}  // namespace zunfo::Integracao::WaBiz
