/*
 * A menu of three actions, each passing its trigger on as a signal. Modify and Delete are hidden
 * when the cell has no selected line.
 */
#include "DayMenu.h"

// Members start in their declared order, which is also the order the actions are added: Modify,
// Delete, New.
DayMenu::DayMenu(QWidget *parent)
    : QMenu(QStringLiteral("Reminder"), parent),
      m_modify(addAction(QStringLiteral("Modify Alert"))),
      m_delete(addAction(QStringLiteral("Delete Alert"))),
      m_new(addAction(QStringLiteral("New Alert")))
{
    setObjectName(QStringLiteral("DayMenu"));
    setAccessibleName(QStringLiteral("Reminder"));
    m_modify->setObjectName(QStringLiteral("mnuModifyAlert"));
    m_delete->setObjectName(QStringLiteral("mnuDeleteAlert"));
    m_new->setObjectName(QStringLiteral("mnuNewAlert"));
    connect(m_modify, &QAction::triggered, this, &DayMenu::modifyAlertChosen);
    connect(m_delete, &QAction::triggered, this, &DayMenu::deleteAlertChosen);
    connect(m_new, &QAction::triggered, this, &DayMenu::newAlertChosen);
}

void DayMenu::setCellHasSelection(bool hasSelection)
{
    m_modify->setVisible(hasSelection);
    m_delete->setVisible(hasSelection);
}
