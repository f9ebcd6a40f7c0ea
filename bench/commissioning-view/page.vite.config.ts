import { pageBenchConfig } from '../lib/pageBenchConfig';

export default pageBenchConfig(new URL('./commissioningViewBench.tsx', import.meta.url));
