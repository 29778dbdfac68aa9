/*
 * Pairs AlertDb::beginWrite with endWrite: committed or not.
 */
#include "WriteTransaction.h"

#include "AlertDb.h"

WriteTransaction::WriteTransaction(AlertDb &db) : m_db(db), m_changedBefore(m_db.beginWrite()) {}

WriteTransaction::~WriteTransaction()
{
    if (m_open)
        m_db.endWrite(false, m_changedBefore);
}

void WriteTransaction::commit()
{
    // Cleared first, so a commit that throws is not ended again by the destructor.
    m_open = false;
    m_db.endWrite(true, m_changedBefore);
}
