// simulated counter
