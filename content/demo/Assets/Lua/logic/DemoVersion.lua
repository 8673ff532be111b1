-- The content version these scripts belong to. The next version's overlay
-- (content/demo-next) brings its own copy of this file, so a run shows which
-- content it started with.
DemoVersion = { number = 0 }

print("demo: content version " .. DemoVersion.number)

return DemoVersion
