// Pictures of the windows for a look by eye: set ROZAVOROVIR_RETRATOS to a folder.
#include "apoio_editor.h"

#include "pabx/comandos/portaspabx.h"
#include "pabx/monitor/tportamonitorpabx.h"
#include "pabx/monitor/ttfrmctipabx.h"
#include "pabx/tcpupabx.h"

#include <QDir>
#include <QMenu>
#include <QLabel>
#include <QStackedWidget>

namespace {

// Saves pictures of the windows into the folder named by the environment variable; the test skips
// when it is unset.
class Retratos : public EditorPabx
{
protected:
    void salva(QWidget* j, const QString& nome)
    {
        // Pending paints are processed first, so the grab shows the current state.
        QApplication::processEvents();
        j->grab().save(QDir(pasta).filePath(nome + ".png"));
    }
    QString pasta = qEnvironmentVariable("ROZAVOROVIR_RETRATOS");
};

TEST_F(Retratos, JanelasDoPabx)
{
    if (pasta.isEmpty())
        GTEST_SKIP() << "ROZAVOROVIR_RETRATOS not set";
    QDir().mkpath(pasta);
    abreConectado();
    editor->atualizaBarraDeStatus("T", "105", "002");
    for (int r = 20; r < 32; ++r)
        cpu().E2Prom().setNumFlexivel(r, hex("00 02 00") + char(r - 20));
    cpu().E2Prom().setNumSenha(21, hex("01 02 03 04"));
    cpu().E2Prom().setNumChefeSecretaria(20, hex("15"));
    cpu().E2Prom().setNumTempoFlash(22, hex("FF"));
    editor->atualizaTodosCamposProgramacao();
    salva(editor, "editor_logo");
    for (const char* nome : {"mnuRamal", "mnuTronco", "mnuSistema", "mnuArquivo"}) {
        auto* m = w<QMenu>(nome);
        m->popup(editor->mapToGlobal(QPoint(0, 35)));
        salva(m, nome);
        m->hide();
    }
    // Each menu tag shows a different page, pictured in turn.
    for (int tag : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 21, 26, 36, 41, 42, 44, 50, 60, 61}) {
        menu(tag);
        salva(editor, QString("editor_tag%1").arg(tag));
    }
    menu(0);
    // A value typed on page 0, then a change of page, produces the balloon that is pictured.
    digita("edtFlexRamal021", "200");
    menu(1);
    salva(editor, "editor_balao");

    TPortaMonitorPabx* porta = editor->portaMonitor();
    porta->abre({});
    TTFrmCTIPABX* m = porta->janela();
    // Monitor events are passed whole, letter 'h' included.
    m->rxStatusRamaisTronco(QByteArray("h\x15\x04", 3));
    m->rxStatusRamaisTronco(QByteArray("h\x16\x08", 3) + QByteArray("h\x35\x12") + "33452211");
    // Advancing the virtual clock lets timed updates land before the picture.
    relogio.avancar(500);
    salva(m, "monitor");
    QTest::mouseDClick(static_cast<QWidget*>(m->image1()), Qt::LeftButton);
    salva(m, "monitor_memo");
    porta->fecha();
}

} // namespace
