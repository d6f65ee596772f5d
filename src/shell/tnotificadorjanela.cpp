/*
 * Shows the program's messages and questions as message boxes. Immediate questions run a modal box
 * and wait for it. Messages and deferred questions go into a queue that a zero-delay timer drains,
 * one box at a time. The next box is scheduled only after the current one is destroyed. The queue,
 * the current box and the "already scheduled" flag are the state these methods share.
 */
#include "shell/tnotificadorjanela.h"

#include "ui/modelos/tjanelasmodelo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

// Any icon other than error or information shows as a warning.
QMessageBox::Icon icone(TIconeAviso i)
{
    switch (i) {
    case TIconeAviso::Erro: return QMessageBox::Critical;
    case TIconeAviso::Informacao: return QMessageBox::Information;
    case TIconeAviso::Aviso: break;
    }
    return QMessageBox::Warning;
}

// The caption's default is evaluated on each call, so it takes the caption in force right now.
QMessageBox* criaCaixa(QMessageBox::Icon i, const QString& texto, bool pergunta,
                       const QString& titulo = TNotificador::tituloAtual())
{
    auto* caixa = new QMessageBox(i, titulo,
                                  TNotificadorJanela::textoExibido(texto),
                                  pergunta ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                                  TNotificadorJanela::janelaDona());
    if (pergunta) {
        caixa->setDefaultButton(QMessageBox::No);
        caixa->button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
        caixa->button(QMessageBox::No)->setText(QStringLiteral("Não"));
    }
    return caixa;
}

} // namespace

TNotificadorJanela::TNotificadorJanela() = default;

TNotificadorJanela::~TNotificadorJanela()
{
    fFila.clear();
    // Going away with the program: no answers any more.
    if (fCaixa) {
        // Disconnecting first means that deleting the box runs neither the answer callback nor the
        // scheduling of another box.
        fCaixa->disconnect(this);
        delete fCaixa.data();
    }
}

QString TNotificadorJanela::textoExibido(const QString& texto)
{
    QString t = texto;
    // "\r\n" is replaced first so it becomes one break, not two. For example, "a\r\nb\rc" becomes
    // "a\nb\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QWidget* TNotificadorJanela::janelaDona()
{
    if (QWidget* ativa = QApplication::activeWindow(); ativa && ativa->isVisible())
        return ativa;
    // If no window is active, the box goes to the first visible editor among the registered model
    // windows. Failing that it goes to the visible main window. Null means no owner, and the box
    // becomes application-modal.
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        if (QWidget* e = j->editor(); e && e->isVisible())
            return e;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TTFrmPrincipal") && w->isVisible())
            return w;
    return nullptr;
}

void TNotificadorJanela::mensagem(const QString& texto, TIconeAviso i)
{
    enfileira({texto, i, false, {}, TNotificador::tituloAtual()});
}

bool TNotificadorJanela::pergunta(const QString& texto)
{
    QMessageBox* caixa = criaCaixa(QMessageBox::Question, texto, true);
    // The guard becomes null if something else deletes the box during exec(), and deleting a null
    // pointer does nothing.
    QPointer<QMessageBox> guarda(caixa);
    const bool sim = caixa->exec() == QMessageBox::Yes;
    delete guarda.data();
    return sim;
}

int TNotificadorJanela::escolha(const QString& texto, const QStringList& opcoes, int padrao)
{
    QMessageBox* caixa = criaCaixa(QMessageBox::Question, texto, false);
    caixa->setStandardButtons(QMessageBox::NoButton);
    QList<QAbstractButton*> botoes;
    for (int i = 0; i < opcoes.size(); ++i) {
        QAbstractButton* b = caixa->addButton(opcoes.at(i), i == padrao ? QMessageBox::RejectRole
                                                                        : QMessageBox::AcceptRole);
        botoes << b;
    }
    if (padrao >= 0 && padrao < botoes.size()) {
        caixa->setDefaultButton(qobject_cast<QPushButton*>(botoes.at(padrao)));
        caixa->setEscapeButton(botoes.at(padrao));
    }
    QPointer<QMessageBox> guarda(caixa);
    caixa->exec();
    // Returns the index of the clicked option. For options A, B, C with default 1, clicking C
    // gives 2. If no option was clicked, or the box is gone, it returns the default.
    const int i = guarda ? int(botoes.indexOf(guarda->clickedButton())) : -1;
    delete guarda.data();
    return i < 0 ? padrao : i;
}

void TNotificadorJanela::perguntaDepois(const QString& texto, std::function<void(bool)> resposta)
{
    enfileira({texto, TIconeAviso::Aviso, true, std::move(resposta), TNotificador::tituloAtual()});
}

void TNotificadorJanela::enfileira(TPendente p)
{
    fFila.enqueue(std::move(p));
    // If a box is already showing or a show is already scheduled, the item just waits in the
    // queue. The zero-delay timer runs only after the caller has returned to the event loop.
    if (fCaixa || fAgendada)
        return;
    fAgendada = true;
    QTimer::singleShot(0, this, &TNotificadorJanela::mostraProxima);
}

void TNotificadorJanela::mostraProxima()
{
    fAgendada = false;
    // A scheduled show can find a box still on screen; the item then stays queued until that box
    // is destroyed.
    if (fCaixa || fFila.isEmpty())
        return;
    TPendente p = fFila.dequeue();
    QMessageBox* caixa = criaCaixa(p.pergunta ? QMessageBox::Question : icone(p.icone), p.texto, p.pergunta, p.titulo);
    // Deleting on close makes "finished" always come before "destroyed". The answer is therefore
    // given by the button, and the destroy handler finds the callback already cleared.
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    fCaixa = caixa;
    // Answered once: by a button, or "No" when the box goes away with its window.
    auto resposta = std::make_shared<std::function<void(bool)>>(std::move(p.resposta));
    auto segue = [this] {
        if (!fFila.isEmpty() && !fAgendada) {
            fAgendada = true;
            // The next box is scheduled only from the destroy handler, so two queued boxes never
            // overlap.
            QTimer::singleShot(0, this, &TNotificadorJanela::mostraProxima);
        }
    };
    connect(caixa, &QMessageBox::finished, this, [resposta](int r) {
        if (auto f = std::exchange(*resposta, nullptr))
            f(r == QMessageBox::Yes);
    });
    connect(caixa, &QObject::destroyed, this, [resposta, segue] {
        if (auto f = std::exchange(*resposta, nullptr))
            f(false);
        segue();
    });
    // Modal to its window, but no event loop of its own.
    caixa->setWindowModality(caixa->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    caixa->show();
}
