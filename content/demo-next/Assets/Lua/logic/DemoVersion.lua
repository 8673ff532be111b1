-- The content version these scripts belong to: the next one, which reaches
-- the client through the hot update (scripts/run-demo.sh builds it).
DemoVersion = { number = 1 }

print("demo: content version " .. DemoVersion.number .. " (brought by the hot update)")

return DemoVersion
