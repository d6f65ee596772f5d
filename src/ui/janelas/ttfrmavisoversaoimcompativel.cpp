/*
 * Shows one system warning window, with an icon, a wrapped message and OK, reused while it lives.
 * chamaFrmAvisoDeSistema creates it on demand and ignores new messages while it is visible;
 * otherwise it stores the message and shows the window. showEvent converts the message's line
 * breaks and resizes the window to the wrapped text. Closing deletes the window. The QPointer then
 * clears, and the destructor and fechaFrmAvisoVersaoBaseDadosIncompativel also clear it, so the
 * next call builds a fresh window.
 */
#include "ui/janelas/ttfrmavisoversaoimcompativel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
QPointer<TTfrmAvisoVersaoImcompativel>& global()
{
    // A function-local static gives one pointer for the process; QPointer sets it to null when the
    // window is deleted.
    static QPointer<TTfrmAvisoVersaoImcompativel> p;
    return p;
}
} // namespace

TTfrmAvisoVersaoImcompativel::TTfrmAvisoVersaoImcompativel(QWidget* pai)
    : QWidget(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TTfrmAvisoVersaoImcompativel"));
    // Deleted when closed, so each close ends this instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rozavorovir para ZOVOVUR NORVA - Aviso de sistema!"));

    auto* imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("imgAviso"));
    imagem->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    imagem->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    fLblMensagem = new QLabel(this);
    fLblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    fLblMensagem->setWordWrap(true);
    fLblMensagem->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fLblMensagem->setMinimumWidth(420);

    fBtnOk = new QPushButton(QStringLiteral("OK"), this);
    fBtnOk->setObjectName(QStringLiteral("btnOk"));
    fBtnOk->setMinimumWidth(88);
    fBtnOk->setDefault(true);
    connect(fBtnOk, &QPushButton::clicked, this, &QWidget::close);

    auto* linha = new QHBoxLayout;
    linha->setSpacing(16);
    linha->addWidget(imagem);
    linha->addWidget(fLblMensagem, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(fBtnOk);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(20, 20, 20, 16);
    coluna->setSpacing(16);
    coluna->addLayout(linha);
    coluna->addLayout(botoes);
}

TTfrmAvisoVersaoImcompativel::~TTfrmAvisoVersaoImcompativel()
{
    // Clears the pointer only while it still names this window, so a newer window stays recorded.
    if (global() == this)
        global() = nullptr;
}

void TTfrmAvisoVersaoImcompativel::showEvent(QShowEvent* e)
{
    // Messages break lines with "\r".
    QString texto = fMensagem;
    // "\r\n" is replaced first, so it becomes one break rather than two.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    fLblMensagem->setText(texto);
    // The wrapped label's height depends on the width: settle the layout before sizing.
    layout()->invalidate();
    layout()->activate();
    adjustSize();
    QWidget::showEvent(e);
}

void TTfrmAvisoVersaoImcompativel::chamaFrmAvisoDeSistema(const QString& msg, QWidget* pai)
{
    if (!global())
        global() = new TTfrmAvisoVersaoImcompativel(pai);
    // A warning already on screen keeps its text; the new message is dropped.
    if (global()->isVisible())
        return;
    // Stored rather than set on the label: showEvent applies it when the window shows.
    global()->fMensagem = msg;
    global()->show();
}

void TTfrmAvisoVersaoImcompativel::fechaFrmAvisoVersaoBaseDadosIncompativel()
{
    // Cleared before close(), so a later chamaFrmAvisoDeSistema builds a new window even while
    // this one waits for deletion.
    if (TTfrmAvisoVersaoImcompativel* j = global()) {
        global() = nullptr;
        j->close();
    }
}

TTfrmAvisoVersaoImcompativel* TTfrmAvisoVersaoImcompativel::instancia()
{
    // Null when no warning window exists.
    return global();
}
