// runs examples/demo.qs (copied in by the setup)
