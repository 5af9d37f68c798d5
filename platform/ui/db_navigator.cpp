#include "platform/ui/db_navigator.h"

#include <QHBoxLayout>

#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

namespace ui {

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent) {
    static const char* const kZnaky[10] = {"|<", "<", ">", ">|", "+", "-", "^", "\u2713", "x", "\u21bb"};
    auto* rada = new QHBoxLayout(this);
    rada->setContentsMargins(0, 0, 0, 0);
    rada->setSpacing(0);
    for (int i = 0; i < 10; ++i) {
        buttons_[i] = new TButton(this, kZnaky[i]);
        rada->addWidget(buttons_[i]);
        const auto b = static_cast<TNavigateBtn>(i);
        QObject::connect(buttons_[i], &QPushButton::clicked, this, [this, b] { BtnClick(b); });
    }
}

void TDBNavigator::SetHints(const std::array<std::string, 10>& hints) {
    for (int i = 0; i < 10; ++i) buttons_[i]->setToolTip(Q(hints[i]));
}

void TDBNavigator::BtnClick(TNavigateBtn b) {
    db::TDataSet* ds = source_ ? source_->DataSet() : nullptr;
    if (!ds || !ds->Active()) return;
    try {
        switch (b) {
            case TNavigateBtn::nbFirst: ds->First(); break;
            case TNavigateBtn::nbPrior: ds->Prior(); break;
            case TNavigateBtn::nbNext: ds->Next(); break;
            case TNavigateBtn::nbLast: ds->Last(); break;
            case TNavigateBtn::nbInsert: ds->Insert(); break;
            case TNavigateBtn::nbDelete: ds->Delete(); break;
            case TNavigateBtn::nbEdit: ds->Edit(); break;
            case TNavigateBtn::nbPost: ds->Post(); break;
            case TNavigateBtn::nbCancel: ds->Cancel(); break;
            case TNavigateBtn::nbRefresh: ds->Refresh(); break;
        }
    } catch (const rtl::Exception& e) {
        ShowError(e.Message);
    }
}

}  // namespace ui
