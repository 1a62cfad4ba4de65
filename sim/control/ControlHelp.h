#pragma once

namespace drevik::sim {

// The control commands, as --help and the "help" command list them.
inline constexpr const char* kControlHelp =
    "  help                              list these commands\n"
    "  status                            routes, token, client, gateway as JSON\n"
    "  event <json>                      push an event whose body is <json>\n"
    "  disconnect                        drop the current client (it sees a lost link)\n"
    "  quit                              stop the service\n"
    "  build-id <id>                     report another build identifier\n"
    "  pre-boot-error <text>|off         report an error met at start\n"
    "  fail <procedure> <platform|sdk|generic> <json body> [times]\n"
    "                                    answer <procedure> with this error (times: default "
    "all)\n"
    "  fail <procedure> off              stop failing <procedure>\n"
    "  delay <procedure>|* <ms>          hold the answers of <procedure> (or all) this long\n"
    "  reverse <n>                       hold the next n answers, send them in reverse order\n"
    "                                    (0, or clear-faults, sends what is held)\n"
    "  garbage                           send a line that is no envelope\n"
    "  split <n>                         write the next n answers in pieces\n"
    "  duplicate <n>                     send the next n answers twice\n"
    "  exit-after <n>                    exit, unanswered, when the n-th next request arrives\n"
    "  clear-faults                      undo fail, delay, reverse, split, duplicate, exit-after\n"
    "  invalidate-token                  the stored token becomes invalid (token event)\n"
    "  lose-route <id>|all [n|always]    lose an active route; the next n retries fail "
    "(default 1)\n"
    "  gateway-start-fails [n]           the next n gateway-mode starts fail (default 1;\n"
    "                                    0 or clear-faults withdraws it)\n"
    "  route-delay <ms>                  how long routes take to come up or go down\n"
    "  chaos-rate <losses per hour>      lose active routes at random (0: never)\n"
    "  seed-history <days> [runs/day]    write a history of route runs into both logs\n"
    "                                    (default 12 runs a day), failures and edits among them\n"
    "  now <ISO 8601 time>|off           the logs' clock reads this time and runs on from it\n"
    "                                    (off: the real clock again)\n"
    "  release current|newer|eol         what the release lists say about this build\n"
    "  service-status <id> online|offline take an organisation's service offline (its\n"
    "                                    routes stop) or bring it back\n"
    "  service-status reset              every service as published\n"
    "  service-name <id> <json string>   rename an organisation's service (service-status\n"
    "                                    reset restores the published names)\n"
    "  consumption <threshold> [monthly%] [daily%] [daily]\n"
    "                                    push a data-consumption event (normal, warning,\n"
    "                                    critical, exceeded, severely_exceeded)\n";

}  // namespace drevik::sim
