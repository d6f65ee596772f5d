#include "shell/tnotificadorjanela.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace {
QMessageBox::Icon icone(TIconeAviso i)
{
    switch (i) {
    case TIconeAviso::Erro: return QMessageBox::Critical;
    case TIconeAviso::Informacao: return QMessageBox::Information;
    case TIconeAviso::Aviso: break;
    }
    return QMessageBox::Warning;
}
} // namespace

QString TNotificadorJanela::textoExibido(const QString& texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void TNotificadorJanela::mensagem(const QString& texto, TIconeAviso i)
{
    QMessageBox caixa(icone(i), QString::fromUtf8(TNotificador::titulo), textoExibido(texto), QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.exec();
}

bool TNotificadorJanela::pergunta(const QString& texto)
{
    QMessageBox caixa(QMessageBox::Question, QString::fromUtf8(TNotificador::titulo), textoExibido(texto),
                      QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    caixa.setDefaultButton(QMessageBox::No);
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    return caixa.exec() == QMessageBox::Yes;
}
