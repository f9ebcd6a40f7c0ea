// A gateway of the fault model's own on the test database, so the model can restart it while the
// simulated devices are working. cloud/tests/run says where the binary, database and keys are.
import { spawn, type ChildProcess } from 'node:child_process';
import path from 'node:path';

function setting(name: string): string {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the fault model through cloud/tests/run`);
  return value;
}

const STOP_GRACE_MS = 5_000;

export class FaultGateway {
  private child: ChildProcess | null = null;
  private port = 0;
  url = '';

  private args(): string[] {
    const secrets = setting('QUORL_TEST_SECRETS_DIR');
    return [
      `--port=${this.port}`,
      '--threads=2',
      '--pool-size=8',
      `--database=${setting('QUORL_TEST_GATEWAY_DATABASE')}`,
      `--jwt-secret-file=${path.join(secrets, 'jwt_secret')}`,
      `--service-key-file=${path.join(secrets, 'service_key')}`,
      `--publishable-key=${setting('QUORL_TEST_PUBLISHABLE_KEY')}`,
      `--outbox-dir=${setting('QUORL_TEST_OUTBOX')}`,
      '--site-url=http://127.0.0.1:5999/',
    ];
  }

  /** Starts on a free port the first time and on the same port afterwards. */
  start(): Promise<void> {
    const child = spawn(setting('QUORL_TEST_GATEWAY_BIN'), this.args(), { stdio: ['ignore', 'pipe', 'pipe'] });
    this.child = child;
    let output = '';
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`the gateway did not start:\n${output}`)), 20_000);
      const onData = (chunk: Buffer) => {
        output += chunk.toString();
        const match = /^Backend: (http:\/\/127\.0\.0\.1:(\d+)\/)$/m.exec(output);
        if (match) {
          clearTimeout(timer);
          this.url = match[1];
          this.port = Number(match[2]);
          child.stdout?.off('data', onData);
          resolve();
        }
      };
      child.stdout?.on('data', onData);
      child.stderr?.on('data', (chunk: Buffer) => (output += chunk.toString()));
      child.once('exit', (code) => {
        clearTimeout(timer);
        if (!this.url) reject(new Error(`the gateway exited with ${code}:\n${output}`));
      });
    });
  }

  /** Asks the gateway to stop; one still running after a few seconds is killed, as a crash would. */
  async stop(): Promise<void> {
    const child = this.child;
    this.child = null;
    if (!child || child.exitCode !== null || child.signalCode !== null) return;
    await new Promise<void>((resolve) => {
      const kill = setTimeout(() => {
        this.stopsKilled += 1;
        child.kill('SIGKILL');
      }, STOP_GRACE_MS);
      child.once('exit', () => {
        clearTimeout(kill);
        resolve();
      });
      child.kill('SIGTERM');
    });
  }

  /** How many stops needed the kill. */
  stopsKilled = 0;

  async restart(): Promise<void> {
    await this.stop();
    // The port may take a moment to be free again.
    for (let attempt = 0; ; attempt += 1) {
      try {
        await this.start();
        return;
      } catch (error) {
        if (attempt >= 20) throw error;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
  }
}
