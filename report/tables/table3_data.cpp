/*
 * Hands out table 3's row slots by 1-based number and frees the rows in index order.
 */
#include "report/tables/table3_data.h"

#include <stdexcept>

std::unique_ptr<TDrevinaTab>& TUdaje::Drevina(int i) {
    if (i < 1 || i > PocetRadku) throw std::out_of_range("TUdaje::Drevina " + std::to_string(i));
    return drevina_[static_cast<std::size_t>(i - 1)];
}

void TUdaje::Uvolni() {
    for (auto& radek : drevina_) radek.reset();
}
