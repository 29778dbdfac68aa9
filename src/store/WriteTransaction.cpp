#include "WriteTransaction.h"

#include "AlertDb.h"

WriteTransaction::WriteTransaction(AlertDb &db) : m_db(db)
{
    m_db.beginWrite();
}

WriteTransaction::~WriteTransaction()
{
    if (m_open)
        m_db.endWrite(false);
}

void WriteTransaction::commit()
{
    m_open = false;
    m_db.endWrite(true);
}
