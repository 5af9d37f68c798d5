/*
 * Builds a row of ten buttons and turns each press into one call on the source's dataset. The
 * button's position is also its TNavigateBtn value, so the icons, the hints and the enum must keep
 * the same order. The dataset is looked up at each press, so a source set or changed later needs
 * no rewiring.
 */
#include "platform/ui/db_navigator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

namespace ui {

namespace {

// A plus for "insert", which has no picture of the style's own.
QIcon Plus() {
    QPixmap obraz(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before the two strokes are drawn,
    // crossing at (8, 8).
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setPen(QPen(QColor(0, 96, 0), 2));
    p.drawLine(8, 3, 8, 13);
    p.drawLine(3, 8, 13, 8);
    return QIcon(obraz);
}

}  // namespace

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent) {
    // The style's own pictures, in the order of TNavigateBtn ("insert" is drawn).
    static constexpr QStyle::StandardPixmap kObrazky[10] = {
        QStyle::SP_MediaSkipBackward, QStyle::SP_ArrowLeft,    QStyle::SP_ArrowRight,       QStyle::SP_MediaSkipForward,
        QStyle::SP_CustomBase,        QStyle::SP_TrashIcon,    QStyle::SP_ArrowUp,          QStyle::SP_DialogApplyButton,
        QStyle::SP_DialogCancelButton, QStyle::SP_BrowserReload};
    auto* rada = new QHBoxLayout(this);
    rada->setContentsMargins(0, 0, 0, 0);
    rada->setSpacing(0);
    for (int i = 0; i < 10; ++i) {
        // The navigator is the parent, so Qt deletes the buttons with it.
        buttons_[i] = new TButton(this);
        // SP_CustomBase serves only as a marker here: position 4, nbInsert, gets the drawn plus.
        buttons_[i]->setIcon(kObrazky[i] == QStyle::SP_CustomBase ? Plus() : style()->standardIcon(kObrazky[i]));
        rada->addWidget(buttons_[i]);
        // Captured by value, since the loop's variable is gone when the click comes.
        const auto b = static_cast<TNavigateBtn>(i);
        QObject::connect(buttons_[i], &QPushButton::clicked, this, [this, b] { BtnClick(b); });
    }
}

void TDBNavigator::SetHints(const std::array<std::string, 10>& hints) {
    for (int i = 0; i < 10; ++i) buttons_[i]->setToolTip(Q(hints[i]));
}

void TDBNavigator::BtnClick(TNavigateBtn b) {
    db::TDataSet* ds = source_ ? source_->DataSet() : nullptr;
    // Without a source or an open dataset a press does nothing and shows no error.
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
        // The error ends here, so a refused step does not reach Qt's event loop as an exception.
        ShowError(e.Message);
    }
}

}  // namespace ui
