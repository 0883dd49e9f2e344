#pragma once
namespace zunfo::app {
// The counter in the screen registry (ribbon and launcher), and the screens of other areas
// the sale screens open through vendas::TTelasVenda.
void RegistraTelasVenda();
}  // namespace zunfo::app
