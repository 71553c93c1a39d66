#include "dump/Dlg_Quarrow.h"

#include "common/NamedTexts.h"

Dlg_Quarrow::Dlg_Quarrow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(GenericStrings::kUntitled());
    resize(800, 600);
}

Dlg_Quarrow::~Dlg_Quarrow() = default;
