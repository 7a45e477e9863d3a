// grid kit stand-in
