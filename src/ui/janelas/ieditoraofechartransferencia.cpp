/*
 * Keeps the process-wide list of registered editors in a function-local static, which is created
 * on first use. registra ignores null pointers and duplicates, and the destructor removes the
 * editor.
 */
#include "ui/janelas/ieditoraofechartransferencia.h"

namespace {
QList<IEditorAoFecharTransferencia*>& lista()
{
    static QList<IEditorAoFecharTransferencia*> l;
    return l;
}
} // namespace

// An editor that forgets to leave would be called after its death.
IEditorAoFecharTransferencia::~IEditorAoFecharTransferencia() { remove(this); }

void IEditorAoFecharTransferencia::registra(IEditorAoFecharTransferencia* editor)
{
    if (editor && !lista().contains(editor))
        lista().append(editor);
}

void IEditorAoFecharTransferencia::remove(IEditorAoFecharTransferencia* editor)
{
    lista().removeAll(editor);
}

bool IEditorAoFecharTransferencia::registrado(const IEditorAoFecharTransferencia* editor)
{
    return lista().contains(const_cast<IEditorAoFecharTransferencia*>(editor));
}

QList<IEditorAoFecharTransferencia*> IEditorAoFecharTransferencia::registrados()
{
    // Returns a copy, so callers can iterate over it while editors register or remove themselves.
    return lista();
}
