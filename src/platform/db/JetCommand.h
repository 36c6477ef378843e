#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {

// The Jet text of a statement and the values of its numbered parameters, as data sets
// and commands hold them.
class JetCommand
{
  public:
    void SetCommandText(const QString& jetSql); // also clears the parameters
    QString CommandText() const { return m_commandText; }
    void SetParameter(int number, const QVariant& value); // number 1 is ":1"
    void ClearParameters() { m_parameters.clear(); }

  protected:
    ~JetCommand() = default;
    const QVariantList& Parameters() const { return m_parameters; }

  private:
    QString m_commandText;
    QVariantList m_parameters;
};

} // namespace db
