#pragma once

#include <QProcess>

#include <memory>
#include <vector>

// A phone under a steady load: two shell loops for every core this process may run on (they
// inherit its affinity), running while the object lives. Work that waits for an idle core never
// gets one meanwhile.
class BusyCores
{
public:
    BusyCores();
    ~BusyCores();
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

    // The loops that started.
    int running() const;

    // The cores this process may run on.
    static int allowedCores();

private:
    std::vector<std::unique_ptr<QProcess>> m_loops;
};
