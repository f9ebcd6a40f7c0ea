import { pageBenchConfig } from '../lib/pageBenchConfig';

export default pageBenchConfig(new URL('./fieldBench.tsx', import.meta.url));
