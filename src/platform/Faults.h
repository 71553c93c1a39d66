#pragma once
// Run-time fault kinds. Checked accessors of the platform layer throw these;
// handlers catch them and report their text through the error log.

#include <QString>
#include <exception>

namespace platform {

class RuntimeFault : public std::exception {
public:
    explicit RuntimeFault(QString detail = {}) : m_detail(std::move(detail)) {}
    // The fixed text the error log shows for this kind of fault.
    virtual QString FaultText() const = 0;
    const QString& Detail() const { return m_detail; }
    const char* what() const noexcept override { return "Quarrow run-time fault"; }

private:
    QString m_detail;
};

// Name is the class's name, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QUARROW_FAULT(Name, Text)                                                                                      \
    class Name : public RuntimeFault {                                                                                 \
    public:                                                                                                            \
        using RuntimeFault::RuntimeFault;                                                                              \
        QString FaultText() const override { return QStringLiteral(Text); }                                            \
    };
// NOLINTEND(bugprone-macro-parentheses)

QUARROW_FAULT(NilObjectException, "Nil Object Exception")
QUARROW_FAULT(OutOfBoundsException, "Out of Bounds Exception")
QUARROW_FAULT(TypeMismatchException, "Type Mismatch Exception")
QUARROW_FAULT(IllegalCastException, "Illegal cast Exception")
QUARROW_FAULT(StackOverflowException, "Stack overflow Exception")
QUARROW_FAULT(UnsupportedOperationException, "Unsupported Operation Exception")

#undef QUARROW_FAULT

} // namespace platform
